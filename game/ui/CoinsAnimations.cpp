/*
 * Flies one coin from a start to an end point along two curves, one per axis, for nodes on a
 * canvas or in the world. Init stores the start and delay without moving the coin, Move then
 * places it for each progress value, and ResetCoin returns it to that start and hides it, so Init
 * comes first. PositionOf and PlaceAt use one space, which lets an end point be read from a node
 * under a different parent.
 */
#include "game/ui/CoinsAnimations.h"

#include "game/ui/UIFields.h"
#include "platform/core/Random.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Fenwold {

namespace {

// The coin's rectangle on its canvas, or null for a node off any canvas.
struct OnCanvas {
    // Both pointers are set or both are null, so callers test only `canvas`.
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
};

// A node that carries the Canvas itself also gets the empty result and is handled by its world
// position.
OnCanvas CanvasPlace(const Node& node) {
    RectTransform* rect = node.GetComponent<RectTransform>();
    Canvas* canvas = rect ? RectTransform::CanvasOf(node) : nullptr;
    return canvas && !node.GetComponent<Canvas>() ? OnCanvas{canvas, rect} : OnCanvas{};
}

// The pivot is a fraction of the size: position (100, 40), size (20, 10) and pivot (0.5, 0.5) give
// (110, 45).
glm::vec2 PivotOnCanvas(const RectTransform& rect) {
    const Rect r = rect.CanvasRect();
    return r.position + rect.pivot * r.size;
}

} // namespace

glm::vec3 CoinsAnimations::PositionOf(const Node& node) {
    const OnCanvas place = CanvasPlace(node);
    if (!place.canvas) {
        return node.position();
    }
    return glm::vec3(place.canvas->CanvasToScreen(PivotOnCanvas(*place.rect)), node.localPosition().z);
}

void CoinsAnimations::PlaceAt(Node& node, const glm::vec3& position) {
    const OnCanvas place = CanvasPlace(node);
    if (!place.canvas) {
        node.SetPosition(position);
        return;
    }
    // The anchored position is in the parent's units: undo the scales between the parent
    // and the canvas.
    glm::vec2 scale(1.0f);
    // Starts at the parent, since the node's own scale does not affect its anchored position, and
    // stops before the canvas node.
    for (const Node* n = node.parent(); n && !n->GetComponent<Canvas>(); n = n->parent()) {
        scale *= glm::vec2(n->localScale());
    }
    const glm::vec2 target = place.canvas->ScreenToCanvas(glm::vec2(position));
    // Moving by the difference avoids working with anchors: pivot x 110, target 150 and scale 2
    // add 20 to the anchored x.
    const glm::vec2 shift = target - PivotOnCanvas(*place.rect);
    // A zero scale would divide by zero, so x and y then stay put and only z is written.
    if (scale.x != 0.0f && scale.y != 0.0f) {
        place.rect->anchoredPosition += shift / scale;
    }
    node.SetLocalPosition(glm::vec3(node.localPosition().x, node.localPosition().y, position.z));
}

void CoinsAnimations::Init(const glm::vec3& startPosition) {
    // Coins given the same start draw separate delays, which spreads a volley out.
    Init(startPosition, Random::Global().Range(0.0f, MaxStartDelay));
}

void CoinsAnimations::Init(const glm::vec3& startPosition, float startDelay) {
    // NaN would pass through std::clamp unchanged and spoil every later progress value.
    _deltaTime = std::isnan(startDelay) ? 0.0f : std::clamp(startDelay, 0.0f, MaxStartDelay);
    _startPosition = startPosition;
}

void CoinsAnimations::Move(float value01, const glm::vec3& endPosition) {
    node().SetActive(true);
    if (value01 < _deltaTime) {
        return;
    }
    // With delay 0.7 and `value01` ending at 2, the curves are read up to 1.3, so one that reaches
    // 1 at progress 1 still arrives.
    const float progress = value01 - _deltaTime;
    const float fx = std::clamp(_moveCurveX.Evaluate(progress), 0.0f, 1.0f);
    const float fy = std::clamp(_moveCurveY.Evaluate(progress), 0.0f, 1.0f);
    PlaceAt(node(), glm::vec3(_startPosition.x + (endPosition.x - _startPosition.x) * fx,
                              _startPosition.y + (endPosition.y - _startPosition.y) * fy, endPosition.z));
}

void CoinsAnimations::ResetCoin() {
    PlaceAt(node(), _startPosition);
    node().SetActive(false);
}

void CoinsAnimations::DescribeFields(UIFields& fields) {
    fields.Curve("_moveCurveX", _moveCurveX).Curve("_moveCurveY", _moveCurveY);
}

} // namespace Fenwold
