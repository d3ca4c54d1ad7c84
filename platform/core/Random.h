#pragma once

#include <cstdint>
#include <random>

namespace Fenwold {

// One seedable generator. The process-wide one (Global) is what game code uses; a run
// with the same seed draws the same numbers.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : _engine(seed) {}

    static Random& Global();
    static void SeedGlobal(std::uint32_t seed) { Global().Seed(seed); }

    void Seed(std::uint32_t seed) { _engine.seed(seed); }

    // Integer in [min, max): the upper bound is excluded. Equal bounds give min; with
    // max < min the result lies in (max, min].
    int Range(int min, int max);
    // Float in [min, max], both bounds included; the bounds may come in either order.
    float Range(float min, float max);
    // Float in [0, 1].
    float Value();

private:
    std::uint32_t Below(std::uint32_t bound);
    std::mt19937 _engine;
};

} // namespace Fenwold
