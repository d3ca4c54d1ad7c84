#pragma once

#include "platform/physics/ColliderId.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace Fenwold {

// Where a ray met a collider.
struct RaycastHit {
    ColliderId collider;
    std::uint64_t userId = 0;
    // World position of the hit on the collider's surface.
    glm::vec3 point{0.0f};
    // Unit surface normal at the hit, facing the ray's origin side.
    glm::vec3 normal{0.0f};
    // From the ray's origin to `point`, in world units.
    float distance = 0.0f;
};

} // namespace Fenwold
