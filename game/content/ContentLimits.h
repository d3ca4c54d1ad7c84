#pragma once

namespace Fenwold {

// The largest values the content may author. Chosen so that every figure the game works out
// from authored values alone stays inside the int range: the army's damage (damage × at most
// 22 slots), a squad's summed health, a price times the level's multiplier, a reward times
// the roulette. Save-record counts that multiply them (upgrades bought, the level number)
// are not bounded by the content; those figures saturate at run time.
struct ContentLimits {
    // A creature's or an army tier's damage; the cortege's gun damage and its step.
    static constexpr int MaxDamage = 1'000'000;
    // A creature's or an army tier's health; the cortege's health step.
    static constexpr int MaxHealth = 10'000'000;
    // The cortege's base health.
    static constexpr int MaxCortegeHealth = 100'000'000;
    // The first price of the ladder and its step.
    static constexpr int MaxPrice = 1'000'000;
    // The level's price multiplier: MaxPrice × this is still an int.
    static constexpr float MaxPriceMultiplier = 1000.0f;
    // Coin rewards of a level.
    static constexpr int MaxReward = 10'000'000;
};

} // namespace Fenwold
