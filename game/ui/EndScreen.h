#pragma once

#include "game/ui/UIScreen.h"
#include "platform/core/Ref.h"

namespace Fenwold {

class Button;
class Roulette;
class Text;
class UIFields;

// What the victory and defeat screens share: the roulette that multiplies the level's
// income, the income label, and a next button that is hidden when the screen is first
// shown and comes NextButtonDelay after the screen asks for it.
class EndScreen : public UIScreen {
public:
    // Authored.
    Ref<Roulette> roulette;
    Ref<Button> nextBtn;
    Ref<Text> income;

    static constexpr float NextButtonDelay = 2.0f;

    // Shows nextBtn NextButtonDelay (game time) from now.
    void ActivateNextBtn();
    // Shows nextBtn now.
    void Activate();

    void Awake() override;
    // The three shared fields by their authored names.
    void DescribeFields(UIFields& fields) override;
};

} // namespace Fenwold
