/*
 * Gathers the rotations acting on an interface node, walking from the node up to its canvas, which
 * is left out, and then applies them to screen points in that same order.
 */
#include "platform/desktop/UiTurns.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Fenwold {

UiTurns UiTurns::Of(const Node& node, const Canvas& canvas) {
    UiTurns turns;
    for (const Node* n = &node; n && n != &canvas.node(); n = n->parent()) {
        const glm::quat q = n->localRotation();
        // The angle about z alone: an interface node turns only in the screen's plane.
        const float angle = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        // A turn under a millionth of a radian is dropped, so a straight layout gives an empty
        // list.
        if (std::abs(angle) < 1e-6f) {
            continue;
        }
        const Rect rect = RectTransform::CanvasRectOf(*n);
        const RectTransform* transform = n->GetComponent<RectTransform>();
        const glm::vec2 pivot = rect.position + (transform ? transform->pivot : glm::vec2(0.5f)) * rect.size;
        turns._turns.push_back({canvas.CanvasToScreen(pivot), std::cos(angle), std::sin(angle)});
    }
    return turns;
}

glm::vec2 UiTurns::Apply(glm::vec2 pixel) const {
    for (const Turn& turn : _turns) {
        // With cos 0 and sin 1, a point 10 right of the pivot lands 10 above it.
        const glm::vec2 d = pixel - turn.pivot;
        pixel = turn.pivot + glm::vec2(turn.cos * d.x - turn.sin * d.y, turn.sin * d.x + turn.cos * d.y);
    }
    return pixel;
}

} // namespace Fenwold
