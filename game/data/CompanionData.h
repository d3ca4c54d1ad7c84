#pragma once

#include "game/data/CompanionHealerConfig.h"

#include <glm/vec3.hpp>

namespace Fenwold {

// The companion as the designers set it up (companion.json): the healer's numbers, what the
// lobby charges for one, and the two places of its flight in world units.
struct CompanionData {
    CompanionHealerConfig healer;
    // Coins a fresh companion costs in the lobby.
    int price = 500;
    // Where a companion appears and where it flies back to.
    glm::vec3 spawnPosition{-14.0f, 9.0f, -22.0f};
    // The hover place it flies to and heals from.
    glm::vec3 finishPosition{5.0f, 5.0f, -4.0f};
    // While a level runs it hovers this far from the cortege (world axes), where the arena
    // camera shows it beside the convoy.
    glm::vec3 escortOffset{-5.0f, 3.0f, -1.5f};
};

} // namespace Fenwold
