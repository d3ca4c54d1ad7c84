/*
 * Draws integers and floats from one 32-bit engine. Integer ranges in either direction go through
 * Below, float ranges through Value.
 */
#include "platform/core/Random.h"

#include <limits>

namespace Fenwold {

Random& Random::Global() {
    static Random global(1);
    return global;
}

// The bound must not be zero; Range returns early on equal bounds for that reason. With bound 10
// the limit is 4294967290, so the six draws from there up are redrawn.
std::uint32_t Random::Below(std::uint32_t bound) {
    // Rejection keeps every value equally likely.
    const std::uint32_t limit =
        std::numeric_limits<std::uint32_t>::max() - (std::numeric_limits<std::uint32_t>::max() % bound);
    std::uint32_t draw = 0;
    do {
        draw = static_cast<std::uint32_t>(_engine());
    } while (draw >= limit);
    return draw % bound;
}

int Random::Range(int min, int max) {
    if (min == max) {
        return min;
    }
    if (min < max) {
        // The difference is taken in 64 bits, as INT_MIN to INT_MAX would overflow an int.
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    // Counts down from min: Range(5, 2) has span 3 and gives 5, 4 or 3.
    return static_cast<int>(min - static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(_engine()) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float min, float max) {
    const float t = Value();
    const float value = min + (max - min) * t;
    // Rounding must not step outside the bounds.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return value < lo ? lo : (value > hi ? hi : value);
}

} // namespace Fenwold
