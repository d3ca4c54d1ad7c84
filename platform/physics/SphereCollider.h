#pragma once

#include "platform/physics/Collider.h"

namespace Fenwold {

// A sphere of `radius` (world units before the node's scale; the largest scale axis
// sizes it) around centre().
class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const glm::vec3& centre = glm::vec3(0.0f)) : _radius(radius) {
        SetCentre(centre);
    }

    float radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }

    ColliderShape LocalShape() const override { return ColliderShape::Sphere(_radius, centre()); }

private:
    float _radius = 0.5f;
};

} // namespace Fenwold
