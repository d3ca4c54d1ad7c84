#pragma once

#include "game/ui/EndScreen.h"
#include "platform/core/Ref.h"

#include <functional>

namespace Fenwold {

class LevelStatistics;
class Node;
class PenaltiUI;
class VictoryUI;

// The victory screen, lit after a won level. It first plays the victory panel; after its
// continue it shows either the roulette, which multiplies the win income (enough captives
// freed), or the penalty panel on the roulette's backdrop; its next button comes as the
// defeat screen's does (EndScreen). The game controller binds the buttons that pay and leave.
//
// When first shown it hides the backdrop, the earned group, the next button, the roulette
// and the penalty panel, whatever the layout says.
class WinScreen : public ComponentOf<WinScreen, EndScreen> {
public:
    // Authored.
    Ref<VictoryUI> victoryUI;
    // The backdrop of the roulette and penalty panels.
    Ref<Node> rouleteUI;
    // The group that shows the earned income.
    Ref<Node> earnedGroup;
    Ref<PenaltiUI> _penaltyUI;
    Ref<Button> BackToMergeBtn;

    PenaltiUI* PenaltyUI() const { return _penaltyUI.Get(); }

    // Hides the backdrop, then opens the victory panel.
    void ShowVictoryUI(LevelStatistics* levelResult, int winIncome, std::function<void()> onContinue);
    // Shows the backdrop, the earned group and the roulette.
    void ShowRouletteUI();
    // Shows the backdrop only.
    void ShowBackground();

    void Awake() override;
    void DescribeFields(UIFields& fields) override;
};

} // namespace Fenwold
