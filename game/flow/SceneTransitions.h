#pragma once

#include "game/flow/FlowPart.h"
#include "platform/loop/Sequence.h"

namespace Fenwold {

class UIManager;

// The way out of a level: the victory or defeat screen once the level has ended, the
// victory panel's continuation (the roulette, or the penalty panel when too few captives
// were freed), and the end screens' buttons, each of which pays once and reloads the game
// scene into the lobby. A tap that finds a reload already asked for (a second finger in the
// same frame) does nothing.
class SceneTransitions : public FlowPart {
public:
    using FlowPart::FlowPart;

    void BindEndScreens(UIManager& ui) const;
    void Win() const;
    void Lose() const;
    // The victory panel's continue: the roulette with the win income when enough captives
    // were freed, else the penalty panel on the backdrop, priced at the next army tier.
    void VictoryContinuation() const;

    // reward = winIncome (loseIncome), times rouleteMultiplier when a stopped roulette
    // recorded one above 0, stopping at the top of the int range; then AddCoins(reward),
    // which pays nothing for 0 or less. Once the level's end is decided (LevelEnd), the
    // base was paid with it: only what the multiplier adds is paid, once.
    static void AddWinReward();
    static void AddLoseIncome();
    // A button has paid and the scene is about to reload: further taps do nothing.
    bool LeavingEndScreen() const;

private:
    void CollectWin() const;
    void StopWinRoulette() const;
    void CollectLose() const;
    void StopLoseRoulette() const;
    void ReloadScene() const;
    // The stopped roulette shown GameManager::RouletteResultSeconds (real time), then the
    // reload; run by the controller.
    void ReloadAfterResult() const;
    static Sequence ShowResultThenReload(Ref<GameManager> game);
};

} // namespace Fenwold
