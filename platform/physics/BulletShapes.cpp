#include "platform/physics/BulletShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace Fenwold {

namespace {

float Size(float value) {
    return std::max(value, MinShapeSize);
}

} // namespace

std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape, glm::vec3 scale) {
    const glm::vec3 s = glm::abs(scale);
    switch (shape.kind) {
    case ShapeKind::Box: {
        const glm::vec3 half = shape.halfExtents * s;
        auto box = std::make_unique<btBoxShape>(btVector3(Size(half.x), Size(half.y), Size(half.z)));
        // Bullet rounds box corners by the margin in ray casts and overlap tests. Keep it
        // tiny (not zero: the ray cast then misses boxes); there is no solver to need more.
        box->setMargin(std::min(box->getMargin(), btScalar(0.001)));
        return box;
    }
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(Size(shape.radius * std::max({s.x, s.y, s.z})));
    case ShapeKind::Capsule: {
        const float radius = Size(shape.radius * std::max(s.x, s.z));
        const float tipToTip = shape.height * s.y;
        // Bullet's capsule height is the straight part between the two cap centres.
        const float straight = tipToTip - 2.0f * radius;
        if (straight <= 0.0f) {
            return std::make_unique<btSphereShape>(radius);
        }
        return std::make_unique<btCapsuleShape>(radius, straight);
    }
    }
    return std::make_unique<btSphereShape>(MinShapeSize);
}

btTransform ShapeWorldTransform(const ColliderShape& shape, const PhysicsTransform& transform) {
    const glm::vec3 centre = transform.position + transform.rotation * (transform.scale * shape.centre);
    const glm::quat& q = transform.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(centre));
}

} // namespace Fenwold
