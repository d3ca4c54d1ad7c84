#pragma once

#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsTransform.h"

#include <cstdint>

namespace Fenwold {

// Everything needed to create a collider.
struct ColliderDesc {
    ColliderShape shape;
    PhysicsTransform transform;
    // Layer index, 0..31 (see Layers).
    int layer = 0;
    // A trigger reports contacts and is passed through; a solid collider only blocks rays
    // and overlap queries (and reports contacts with triggers).
    bool isTrigger = false;
    // A disabled collider is out of the world: no contacts, never hit by a query.
    bool enabled = true;
    // Whether anything hears this collider's trigger contacts. Two colliders that are both
    // unheard never form a pair, so a heap of overlapping pick-ups costs nothing.
    bool heard = true;
    // Opaque to the world; lets the owner map a collider back to its scene object.
    std::uint64_t userId = 0;
};

} // namespace Fenwold
