#pragma once

#include "platform/physics/Collider.h"

namespace Fenwold {

// A capsule standing along the node's local Y axis around centre(): `height` from cap
// tip to cap tip, `radius` of its caps and waist. A height below 2 x radius makes a
// sphere. Scale: the radius by the larger of X and Z, the height by Y.
class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, const glm::vec3& centre = glm::vec3(0.0f))
        : _radius(radius), _height(height) {
        SetCentre(centre);
    }

    float radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }
    float height() const { return _height; }
    void SetHeight(float height) {
        _height = height;
        ShapeChanged();
    }

    ColliderShape LocalShape() const override { return ColliderShape::Capsule(_radius, _height, centre()); }

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

} // namespace Fenwold
