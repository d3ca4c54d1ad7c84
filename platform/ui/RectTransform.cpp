#include "platform/ui/RectTransform.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"

namespace Fenwold {

namespace {

// Where a node's children are laid out: their parent rectangle in the node's own units, and
// how those units map onto the canvas (canvas = offset + scale × local).
struct Frame {
    Rect rect;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
};

Frame FrameOf(const Node& node) {
    if (const Canvas* canvas = node.GetComponent<Canvas>()) {
        return Frame{canvas->rect()};
    }
    const Frame parent = node.parent() ? FrameOf(*node.parent()) : Frame{};
    const RectTransform* rect = node.GetComponent<RectTransform>();
    const Rect local = rect ? rect->RectIn(parent.rect) : parent.rect;
    const glm::vec2 pivot = local.position + (rect ? rect->pivot : glm::vec2(0.5f)) * local.size;
    const glm::vec2 scale(node.localScale());
    // Scaling about the pivot: p ↦ pivot + scale × (p − pivot), then the parent's mapping.
    return Frame{local, parent.offset + parent.scale * pivot * (glm::vec2(1.0f) - scale),
                 parent.scale * scale};
}

} // namespace

void RectTransform::SetFixed(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

Rect RectTransform::RectIn(const Rect& parent) const {
    const glm::vec2 boxMin = parent.position + anchorMin * parent.size;
    const glm::vec2 boxMax = parent.position + anchorMax * parent.size;
    const glm::vec2 size = (boxMax - boxMin) + sizeDelta;
    const glm::vec2 pivotAt = boxMin + pivot * (boxMax - boxMin) + anchoredPosition;
    return Rect{pivotAt - pivot * size, size};
}

Rect RectTransform::CanvasRectOf(const Node& node) {
    const Frame frame = FrameOf(node);
    Rect result{frame.offset + frame.scale * frame.rect.position, frame.scale * frame.rect.size};
    // A negative scale mirrors the rectangle: keep its position at the lower-left corner. A
    // rectangle inset past its own size stays empty.
    for (int axis = 0; axis < 2; ++axis) {
        if (frame.scale[axis] < 0.0f) {
            result.position[axis] += result.size[axis];
            result.size[axis] = -result.size[axis];
        }
    }
    return result;
}

Rect RectTransform::LayoutRectOf(const Node& node) {
    return FrameOf(node).rect;
}

Canvas* RectTransform::CanvasOf(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (Canvas* canvas = n->GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

} // namespace Fenwold
