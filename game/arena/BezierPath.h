#pragma once

#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace Fenwold {

class Node;

// One cubic Bézier segment of a road: four scene nodes, start P0, controls P1 and P2, end
// P3. The curve is read from the nodes' world positions every time it is evaluated, so
// moving a node reshapes the road. Every node must be set before the road is followed.
struct BezierPath {
    Ref<Node> _p0;
    Ref<Node> _p1;
    Ref<Node> _p2;
    Ref<Node> _p3;

    Node* P0() const { return _p0.Get(); }
    Node* P1() const { return _p1.Get(); }
    Node* P2() const { return _p2.Get(); }
    Node* P3() const { return _p3.Get(); }

    // GetPoint and GetFirstDerivative of the nodes' current world positions at t (clamped).
    glm::vec3 GetPoint(float t) const;
    glm::vec3 GetFirstDerivative(float t) const;

    // Authoring: moves the start node to `newPos` (world).
    void UpdateP0(const glm::vec3& newPos) const;
    // Authoring: puts all four nodes at height 0, keeping x and z.
    void TopDawnPath() const;
};

} // namespace Fenwold
