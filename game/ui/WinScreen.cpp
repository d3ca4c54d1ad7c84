/*
 * Switches the parts of the win screen on and off, skipping references that are unset. Awake hides
 * them, and ShowVictoryUI hands the result and the continuation to the victory panel. Choosing
 * ShowRouletteUI or ShowBackground afterwards is left to the caller.
 */
#include "game/ui/WinScreen.h"

#include "game/arena/LevelStatistics.h"
#include "game/ui/PenaltiUI.h"
#include "game/ui/Roulette.h"
#include "game/ui/UIFields.h"
#include "game/ui/VictoryUI.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Fenwold {

namespace {
template <class T> void Show(const Ref<T>& target, bool shown) {
    if (T* t = target.Get()) {
        // For a component the whole node it sits on is switched, not the component alone.
        if constexpr (std::is_same_v<T, Node>) {
            t->SetActive(shown);
        } else {
            t->node().SetActive(shown);
        }
    }
}
} // namespace

void WinScreen::Awake() {
    EndScreen::Awake();
    Show(rouleteUI, false);
    Show(earnedGroup, false);
    Show(roulette, false);
    Show(_penaltyUI, false);
}

void WinScreen::ShowVictoryUI(LevelStatistics* levelResult, int winIncome, std::function<void()> onContinue) {
    Show(rouleteUI, false);
    // Without a victory panel the continuation is dropped and never runs.
    if (VictoryUI* victory = victoryUI.Get()) {
        victory->Open(levelResult, winIncome, std::move(onContinue));
    }
}

void WinScreen::ShowRouletteUI() {
    Show(rouleteUI, true);
    Show(earnedGroup, true);
    Show(roulette, true);
}

void WinScreen::ShowBackground() {
    // The earned group and roulette keep their state: hidden since Awake unless ShowRouletteUI has
    // run.
    Show(rouleteUI, true);
}

void WinScreen::DescribeFields(UIFields& fields) {
    fields.Reference("victoryUI", victoryUI)
        .Reference("rouleteUI", rouleteUI)
        .Reference("earnedGroup", earnedGroup)
        .Reference("_penaltyUI", _penaltyUI)
        .Reference("nextBtn", nextBtn)
        .Reference("roulette", roulette)
        .Reference("BackToMergeBtn", BackToMergeBtn)
        .Reference("income", income);
}

} // namespace Fenwold
