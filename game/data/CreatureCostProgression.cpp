/*
 * Evaluates the linear price formula through the shared helper that saturates at int limits.
 */
#include "game/data/CreatureCostProgression.h"

#include "game/data/Extensions.h"

namespace Fenwold {

int CreatureCostProgression::GetPriceForCount(int count) const {
    return Extensions::LinearCount(initialCost, costStep, count);
}

} // namespace Fenwold
