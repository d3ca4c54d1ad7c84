#pragma once

#include "game/core/GameState.h"

namespace Fenwold {

// The controller's process-wide values: they outlive a scene reload. GameManager
// exposes them as its own statics; the save record reads two of them.
struct GameManagerStatics {
    static inline int winIncome = 0;
    static inline int loseIncome = 0;
    static inline int reward = 0;
    static inline float priceMult = 0.0f;
    static inline bool IsEndGame = false;
    static inline int maxLevelIndex = 0;
    static inline int levelsResetNumber = 0;
    static inline int rouleteMultiplier = -1;
    static inline GameState State = GameState::READY_TO_PLAY;

    // Whether the arena takes taps on its towers and pick-ups: only while the level runs
    // (Move or ON). Not during the intro, so nothing falls before the level counts it, and
    // not once the level has ended.
    static bool ArenaInPlay() { return State == GameState::Move || State == GameState::ON; }

    // Back to the values a fresh process starts with (for tests).
    static void Reset() {
        winIncome = 0;
        loseIncome = 0;
        reward = 0;
        priceMult = 0.0f;
        IsEndGame = false;
        maxLevelIndex = 0;
        levelsResetNumber = 0;
        rouleteMultiplier = -1;
        State = GameState::READY_TO_PLAY;
    }
};

} // namespace Fenwold
