/*
 * Hides the next button at Awake; ActivateNextBtn later starts a delayed call that shows it.
 */
#include "game/ui/LoseScreen.h"

#include "game/ui/Roulette.h"
#include "game/ui/UIFields.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Fenwold {

void LoseScreen::Awake() {
    // Invoke() names its call by this same string, so the two must match; Awake registers it
    // before ActivateNextBtn needs it.
    RegisterCall("Activate", [this] { Activate(); });
    if (Button* next = nextBtn.Get()) {
        next->node().SetActive(false);
    }
}

void LoseScreen::ActivateNextBtn() {
    Invoke("Activate", NextButtonDelay);
}

void LoseScreen::Activate() {
    if (Button* next = nextBtn.Get()) {
        next->node().SetActive(true);
    }
}

void LoseScreen::DescribeFields(UIFields& fields) {
    fields.Reference("roulette", roulette).Reference("nextBtn", nextBtn).Reference("income", income);
}

} // namespace Fenwold
