#pragma once

namespace Fenwold {

// Price multiplier and incomes of one level.
struct LevelModifiers {
    // Multiplies every lobby price while this level is current.
    float creatureCostMultiplier = 1.0f;
    // Coins paid for a win.
    int winReward = 100;
    // Share of winReward paid for a loss, 0.1..1.
    float loseRewardRatio = 0.35f;

    LevelModifiers() = default;
    // Multiplier 1, win reward 100 and the given lose ratio.
    explicit LevelModifiers(float ratio) : loseRewardRatio(ratio) {}
};

} // namespace Fenwold
