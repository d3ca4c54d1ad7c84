#pragma once

#include <glm/vec3.hpp>

namespace Fenwold {

enum class ShapeKind { Box, Sphere, Capsule };

// The shape of a collider in its node's local space, before the node's scale.
// Only the fields of `kind` are read. Sizes are in world units; a size at or below zero
// is treated as a tiny positive one (a node scaled to zero keeps a valid shape).
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    // Box: half the size along each local axis.
    glm::vec3 halfExtents{0.5f};
    // Sphere and capsule radius.
    float radius = 0.5f;
    // Capsule: length along local Y from cap tip to cap tip. Below 2 x radius the capsule
    // is a sphere.
    float height = 2.0f;
    // Offset of the shape's centre from the node's origin, in local space.
    glm::vec3 centre{0.0f};

    static ColliderShape Box(glm::vec3 halfExtents, glm::vec3 centre = glm::vec3(0.0f)) {
        ColliderShape shape;
        shape.kind = ShapeKind::Box;
        shape.halfExtents = halfExtents;
        shape.centre = centre;
        return shape;
    }
    static ColliderShape Sphere(float radius, glm::vec3 centre = glm::vec3(0.0f)) {
        ColliderShape shape;
        shape.kind = ShapeKind::Sphere;
        shape.radius = radius;
        shape.centre = centre;
        return shape;
    }
    static ColliderShape Capsule(float radius, float height, glm::vec3 centre = glm::vec3(0.0f)) {
        ColliderShape shape;
        shape.kind = ShapeKind::Capsule;
        shape.radius = radius;
        shape.height = height;
        shape.centre = centre;
        return shape;
    }
};

} // namespace Fenwold
