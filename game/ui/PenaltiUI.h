#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Button;
class Text;

// The victory screen's panel after a win below the captive minimum: pay back to count the
// level as won anyway, or play it again. Neither takes coins; both reload the game scene.
class PenaltiUI : public ComponentOf<PenaltiUI>, public UIBindable {
public:
    // Authored.
    Ref<Button> _paybackBtn;
    // Optional: the panel's moving on is free, so the shipped layout shows no price.
    Ref<Text> _paybackCountTxt;
    Ref<Button> _resetLevelBtn;

    // _paybackCountTxt = paybackCount in plain decimal; _paybackBtn records the level as won
    // (OnLevelWin) and reloads, _resetLevelBtn reloads with the progress unchanged (the
    // reload marked as one, OnLevelReplay, as a level end marks it). A second
    // call replaces the handlers rather than adding more, so one tap never counts two wins.
    // Once a reload is pending the buttons do nothing.
    void Initialize(int paybackCount);

    void DescribeFields(UIFields& fields) override;

private:
    void Payback();
    void ResetLevel();
};

} // namespace Fenwold
