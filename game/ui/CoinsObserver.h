#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Text;

// A coin counter that follows coin gains: while its node is shown, each CoinsAdded of the
// save record writes the coins into `coinsText` in the short count form. It writes nothing
// when shown, so the label keeps its text until coins are next gained.
class CoinsObserver : public ComponentOf<CoinsObserver>, public UIBindable {
public:
    // Authored.
    Ref<Text> coinsText;

    CoinsObserver() = default;
    // A copy listens to nothing until it is shown.
    CoinsObserver(const CoinsObserver& other) : ComponentOf(other), coinsText(other.coinsText) {}

    void OnEnable() override;
    void OnDisable() override;
    void DescribeFields(UIFields& fields) override;

private:
    Subscription _coinsAdded;
};

} // namespace Fenwold
