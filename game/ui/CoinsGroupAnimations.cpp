/*
 * Runs a list of coins as one volley by passing each call on to the coins that are set and
 * skipping empty references. The coins share progress and end point and differ by the delay each
 * draws in Init, which must precede Move.
 */
#include "game/ui/CoinsGroupAnimations.h"

#include "game/ui/CoinsAnimations.h"
#include "game/ui/UIFields.h"
#include "platform/scene/Node.h"

namespace Fenwold {

void CoinsGroupAnimations::Init(const glm::vec3& startPosition) {
    for (const Ref<CoinsAnimations>& coin : _coinsAnimations) {
        if (coin) {
            coin->Init(startPosition);
        }
    }
}

void CoinsGroupAnimations::Move(float value01) {
    if (!_endPosition) {
        return;
    }
    // Read on every call, so the coins keep heading for a target that moves during the flight.
    const glm::vec3 end = CoinsAnimations::PositionOf(*_endPosition);
    for (const Ref<CoinsAnimations>& coin : _coinsAnimations) {
        if (coin) {
            coin->Move(value01, end);
        }
    }
}

void CoinsGroupAnimations::ResetCoins() {
    for (const Ref<CoinsAnimations>& coin : _coinsAnimations) {
        if (coin) {
            coin->ResetCoin();
        }
    }
}

void CoinsGroupAnimations::DescribeFields(UIFields& fields) {
    fields.References("_coinsAnimations", _coinsAnimations).Reference("_endPosition", _endPosition);
}

} // namespace Fenwold
