#pragma once

#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsTransform.h"

#include <btBulletCollisionCommon.h>
#include <glm/vec3.hpp>
#include <memory>

namespace Fenwold {

// Conversions between the world's records and Bullet. Scale is baked into the Bullet
// shape's sizes (Bullet's own local scaling is not used: spheres and capsules would
// scale wrongly), so a change of scale needs a new shape.

// Smallest size a shape dimension is given, in world units.
inline constexpr float MinShapeSize = 1e-4f;

// The Bullet shape for `shape` at `scale`.
std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape, glm::vec3 scale);
// World transform of the Bullet shape: the node's rotation, at the scaled and rotated
// centre offset.
btTransform ShapeWorldTransform(const ColliderShape& shape, const PhysicsTransform& transform);

inline btVector3 ToBullet(glm::vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

} // namespace Fenwold
