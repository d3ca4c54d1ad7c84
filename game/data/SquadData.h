#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace Fenwold {

// The authored enemy squad template: where its creatures stand, around the squad's node,
// and how it walks. A squad places creature k on the slot after k (its first slot is
// marked for creature 0, then the next free one is taken), so there is always one slot
// more than the largest squad.
struct SquadData {
    // The largest enemy squad the arena army creates.
    static constexpr int LargestSquad = 9;
    static constexpr int MinSlots = LargestSquad + 1;

    std::vector<glm::vec3> slots = {{0.0f, 0.0f, 0.0f},  {-1.2f, 0.0f, 0.0f},  {1.2f, 0.0f, 0.0f},
                                    {0.0f, 0.0f, -1.2f}, {-1.2f, 0.0f, -1.2f}, {1.2f, 0.0f, -1.2f},
                                    {0.0f, 0.0f, 1.2f},  {-1.2f, 0.0f, 1.2f},  {1.2f, 0.0f, 1.2f},
                                    {0.0f, 0.0f, -2.4f}};
    // Walking speed over the navigation mesh, units per second.
    float speed = 3.0f;
    float acceleration = 8.0f;
};

} // namespace Fenwold
