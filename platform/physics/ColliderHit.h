#pragma once

#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace Fenwold {

class Collider;

// Where a ray met a collider component (PhysicsService::Raycast).
struct ColliderHit {
    Ref<Collider> collider;
    // World position of the hit on the collider's surface.
    glm::vec3 point{0.0f};
    // Unit surface normal at the hit, facing the ray's origin side.
    glm::vec3 normal{0.0f};
    // From the ray's origin to `point`, in world units.
    float distance = 0.0f;
};

} // namespace Fenwold
