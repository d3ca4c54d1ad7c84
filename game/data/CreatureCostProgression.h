#pragma once

namespace Fenwold {

// The lobby price ladder before the level's price multiplier.
struct CreatureCostProgression {
    int initialCost = 0;
    int costStep = 0;

    // initialCost + count × costStep in integer arithmetic. A result beyond the int range
    // wraps around (two's complement) instead of being undefined.
    int GetPriceForCount(int count) const;
};

} // namespace Fenwold
