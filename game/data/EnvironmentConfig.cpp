/*
 * Maps a level to an environment name by scaled index; with interval 5, level 6 gives index 1.
 */
#include "game/data/EnvironmentConfig.h"

#include <cassert>
#include <cmath>

namespace Fenwold {

const std::string& EnvironmentConfig::GetEnvironmentByLevel(int levelNumber) const {
    assert(!environments.empty());
    const float index = static_cast<float>(levelNumber - 1) / changeInterval;
    if (index >= static_cast<float>(environments.size())) {
        return environments.back();
    }
    // The negated test also catches NaN, which must not reach the cast.
    if (!(index >= 0.0f)) {
        return environments.front();
    }
    return environments[static_cast<std::size_t>(std::floor(index))];
}

} // namespace Fenwold
