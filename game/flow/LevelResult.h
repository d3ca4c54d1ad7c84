#pragma once

namespace Fenwold {

// How a level ended, decided once when the cortege reports its result.
enum class LevelVerdict {
    // The level has not ended (in the lobby, or while it runs).
    None,
    // Won with enough captives freed: the level counts and the progress moves on.
    Win,
    // Reached the end of the road with too few captives: nothing counts; the penalty
    // panel offers to count it anyway or to play it again.
    ShortWin,
    Lose,
};

const char* ToString(LevelVerdict verdict);

// What a level's end decided, taken at that moment: every later step (the stage move,
// the level count, the rewards, the victory panel's counters, the roulette or the penalty
// panel) reads this and nothing that happens afterwards.
struct LevelResult {
    LevelVerdict verdict = LevelVerdict::None;
    int enemiesKilled = 0;
    int slavesFreedom = 0;
    int slavesMinimumToSave = 0;
    int towersDestroyed = 0;
    // The victory panel's completion, 0..100.
    float percentComplete = 0.0f;
    // The level's base income, paid with the result: the win income for a counted win,
    // the lose income for a loss, 0 for a short win.
    int income = 0;

    bool Decided() const { return verdict != LevelVerdict::None; }
    bool Won() const { return verdict == LevelVerdict::Win || verdict == LevelVerdict::ShortWin; }
    // A win that counts: enough captives freed.
    bool Counted() const { return verdict == LevelVerdict::Win; }
};

} // namespace Fenwold
