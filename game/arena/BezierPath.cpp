/*
 * Links a segment's four scene nodes to the Bezier maths: the evaluators pass on the nodes' world
 * positions, and the editing methods write world positions back.
 */
#include "game/arena/BezierPath.h"

#include "game/arena/Bezier.h"
#include "platform/scene/Node.h"

#include <cassert>

namespace Fenwold {

glm::vec3 BezierPath::GetPoint(float t) const {
    assert(P0() && P1() && P2() && P3());
    return Bezier::GetPoint(P0()->position(), P1()->position(), P2()->position(), P3()->position(), t);
}

glm::vec3 BezierPath::GetFirstDerivative(float t) const {
    assert(P0() && P1() && P2() && P3());
    return Bezier::GetFirstDerivative(P0()->position(), P1()->position(), P2()->position(), P3()->position(),
                                      t);
}

void BezierPath::UpdateP0(const glm::vec3& newPos) const {
    // The method can be const because the path holds only references; copies of the path share
    // these nodes and see the move.
    P0()->SetPosition(newPos);
}

void BezierPath::TopDawnPath() const {
    for (Node* point : {P0(), P1(), P2(), P3()}) {
        glm::vec3 p = point->position();
        p.y = 0.0f;
        point->SetPosition(p);
    }
}

} // namespace Fenwold
