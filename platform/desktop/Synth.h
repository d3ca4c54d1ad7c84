#pragma once

#include "platform/desktop/SoundRecipe.h"

#include <vector>

namespace Fenwold {

// Renders a recipe into mono samples in [−1, 1] at `rate` a second: an effect to the end of
// its last note, a loop exactly `length` seconds long (notes past its end wrap around to its
// start, so the loop joins without a click). Deterministic: the same recipe gives the same
// samples (the noise has a fixed seed).
struct Synth {
    static std::vector<float> Render(const SoundRecipe& recipe, int rate);
};

} // namespace Fenwold
