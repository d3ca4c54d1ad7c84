#include "game/data/CreatureCostProgression.h"

namespace Fenwold {

int CreatureCostProgression::GetPriceForCount(int count) const {
    // Unsigned arithmetic wraps where signed overflow would be undefined.
    const unsigned price =
        static_cast<unsigned>(initialCost) + static_cast<unsigned>(count) * static_cast<unsigned>(costStep);
    return static_cast<int>(price);
}

} // namespace Fenwold
