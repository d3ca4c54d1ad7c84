#pragma once

#include <glm/vec3.hpp>

namespace Fenwold {

// How an arena's surroundings look: the colours of its ground, road, rocks and sky, its
// sun, and the scenery made in code around the road (placed from `seed`, so the same
// content always gives the same place).
struct ArenaWorld {
    enum class Scenery { None, Meadow, Dunes, Frost };

    glm::vec3 ground{0.45f, 0.55f, 0.3f};
    glm::vec3 road{0.55f, 0.45f, 0.35f};
    glm::vec3 rock{0.45f, 0.45f, 0.5f};
    glm::vec3 sky{0.55f, 0.72f, 0.88f};
    // Where the sun shines to, its colour, and the even light under it.
    glm::vec3 light{-0.4f, -1.0f, 0.35f};
    glm::vec3 lightColour{1.0f};
    glm::vec3 ambient{1.0f};
    Scenery scenery = Scenery::None;
    int sceneryCount = 0;
    int seed = 1;
};

} // namespace Fenwold
