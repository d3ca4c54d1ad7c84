#pragma once

#include "platform/physics/Collider.h"

namespace Fenwold {

// A box: `size` is its full extent along each local axis (before the node's scale),
// centred on centre(). Sizes at or below zero count as tiny positive ones.
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size, const glm::vec3& centre = glm::vec3(0.0f)) : _size(size) {
        SetCentre(centre);
    }

    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size) {
        _size = size;
        ShapeChanged();
    }

    ColliderShape LocalShape() const override { return ColliderShape::Box(_size * 0.5f, centre()); }

private:
    glm::vec3 _size{1.0f};
};

} // namespace Fenwold
