#pragma once

#include <glm/vec3.hpp>

namespace Fenwold {

// The movement settings of a collider that has a body. There is no dynamics solver:
// PhysicsWorld::Step moves a non-kinematic body by its velocity (and gravity when on) and
// nothing pushes bodies apart. A kinematic body moves only when its transform is set.
struct BodySettings {
    bool isKinematic = false;
    // World units per second.
    glm::vec3 velocity{0.0f};
    // When on, the world's gravity (default -9.81 on Y) accelerates the body.
    bool useGravity = false;
};

} // namespace Fenwold
