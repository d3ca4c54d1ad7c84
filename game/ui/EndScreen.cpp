/*
 * Keeps the next button hidden from Awake until a delayed call, requested through ActivateNextBtn,
 * shows it.
 */
#include "game/ui/EndScreen.h"

#include "game/ui/Roulette.h"
#include "game/ui/UIFields.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Fenwold {

void EndScreen::Awake() {
    // Invoke finds the call by this name, so the registration must precede ActivateNextBtn and
    // both strings must match.
    RegisterCall("Activate", [this] { Activate(); });
    if (Button* next = nextBtn.Get()) {
        next->node().SetActive(false);
    }
}

void EndScreen::ActivateNextBtn() {
    Invoke("Activate", NextButtonDelay);
}

void EndScreen::Activate() {
    if (Button* next = nextBtn.Get()) {
        next->node().SetActive(true);
    }
}

void EndScreen::DescribeFields(UIFields& fields) {
    fields.Reference("roulette", roulette).Reference("nextBtn", nextBtn).Reference("income", income);
}

} // namespace Fenwold
