#pragma once

#include "game/core/GameState.h"
#include "game/flow/LevelResult.h"

namespace Fenwold {

class ManagerContainer;

// The end of a level, decided and applied in one place. When the cortege reports its
// result the controller calls Decide once: the statistics stop counting, the verdict is
// taken, and the whole result is applied to the save record in one transaction written
// durably in one write (save.json, then its back-up):
//
//   counted win  the stage move (and the army's growth), the level count and win count,
//                the tutorial passed, the win income;
//   short win    the tutorial passed; nothing counts;
//   loss         the loss count and the lose income.
//
// Each marks the reload that follows as one inside this process. The end screens shown
// 0.5 s later only show the result; what the player or a shell still in flight does after
// the decision changes nothing of it. The roulette's stop multiplies the income: the
// extra is paid at that tap (PayReward), a write of its own.
//
//   LevelEnd::Decide(GameResult::Win, container);   // the cortege's Result
//   if (LevelEnd::Result().Counted()) ...           // the victory continuation
//   LevelEnd::PayReward(rouleteMultiplier);         // the tap that leaves the end screen
//
// Process-wide, as the controller's statics are: Reset at every boot.
class LevelEnd {
public:
    LevelEnd() = delete;

    // Decides the level's result and applies it (see above); the result. A second call
    // (a lose after a win, a win after a lose) changes nothing and returns the first result.
    // A scene without statistics counts its wins; without an arena the stage stays.
    static const LevelResult& Decide(GameResult gameResult, const ManagerContainer& container);
    // The level's result; verdict None before the end.
    static const LevelResult& Result();
    // The tap that leaves an end screen: the whole reward is the result's income times
    // `multiplier` when it is above 0 (stopping at the top of the int range); what the
    // level's end has not paid of it yet is paid now. Sets GameManagerStatics::reward to
    // the whole reward. A second call pays nothing more.
    static void PayReward(int multiplier);
    // Before a level: nothing decided, nothing paid.
    static void Reset();

private:
    static void ApplyProgressRule(const ManagerContainer& container);
};

} // namespace Fenwold
