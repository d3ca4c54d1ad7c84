#pragma once

#include "game/ui/UIScreen.h"
#include "platform/core/Ref.h"

namespace Fenwold {

class Button;
class Roulette;
class Text;

// The defeat screen, lit after a lost level: the consolation income with the roulette, and
// a next button shown 2 s after the screen asks for it. The game controller binds the
// buttons that pay and leave. When first shown it hides the next button.
class LoseScreen : public ComponentOf<LoseScreen, UIScreen> {
public:
    // Authored.
    Ref<Roulette> roulette;
    Ref<Button> nextBtn;
    Ref<Text> income;

    // Shows nextBtn 2 s (game time) from now.
    void ActivateNextBtn();
    void Activate();

    static constexpr float NextButtonDelay = 2.0f;

    void Awake() override;
    void DescribeFields(UIFields& fields) override;
};

} // namespace Fenwold
