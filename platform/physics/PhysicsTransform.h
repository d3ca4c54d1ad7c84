#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Fenwold {

// A collider's place in the world: its node's world position, rotation and scale.
// Scale sizes the shape the way a scaled node would: a box by each axis, a sphere by the
// largest axis, a capsule's radius by the larger of X and Z and its height by Y. Signs
// are ignored. The rotation need not be normalised; a zero quaternion counts as identity.
struct PhysicsTransform {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

} // namespace Fenwold
