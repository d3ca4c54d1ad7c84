#pragma once

namespace Fenwold {

// The lobby price ladder before the level's price multiplier.
struct CreatureCostProgression {
    int initialCost = 0;
    int costStep = 0;

    // initialCost + count × costStep. A result beyond the int range stops at its end: a
    // huge count gives the highest price, never a wrapped (negative, free) one.
    int GetPriceForCount(int count) const;
};

} // namespace Fenwold
