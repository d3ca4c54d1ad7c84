#pragma once

#include "platform/physics/BodySettings.h"
#include "platform/physics/ColliderDesc.h"
#include "platform/physics/ColliderId.h"

#include <btBulletCollisionCommon.h>
#include <memory>
#include <optional>

namespace Fenwold {

// What PhysicsWorld keeps per collider. The Bullet object's user pointer points here, so
// query callbacks can read the settings of what they meet.
struct ColliderRecord {
    ColliderId id;
    ColliderDesc desc;
    std::optional<BodySettings> body;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    // In Bullet's world: true while enabled.
    bool inWorld = false;
};

inline const ColliderRecord* RecordOf(const btCollisionObject* object) {
    return object ? static_cast<const ColliderRecord*>(object->getUserPointer()) : nullptr;
}

} // namespace Fenwold
