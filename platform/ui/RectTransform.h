#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

namespace Fenwold {

class Canvas;
class Node;

// The rectangle of an interface node, placed in its parent's rectangle:
//
//   anchors  = parent.min + anchorMin × parent.size  …  parent.min + anchorMax × parent.size
//   size     = (anchor box size) + sizeDelta
//   pivot at = lerp(anchor box min, anchor box max, pivot) + anchoredPosition
//
// so with equal anchors `sizeDelta` is the size and `anchoredPosition` the pivot's offset
// from the anchor point; with spread anchors the rectangle stretches with its parent and
// `sizeDelta` is how much larger than the anchor box it is (negative: inset). All in canvas
// units. The node's local scale (x, y) scales the rectangle and its children about the
// pivot. A new rectangle fills its parent. A node on a canvas without a RectTransform fills
// its parent too.
class RectTransform : public ComponentOf<RectTransform> {
public:
    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{1.0f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{0.0f};

    // Anchors and pivot at one point of the parent (0..1 each way), with a fixed size.
    void SetFixed(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

    // The rectangle inside `parent` (both in the parent's units, before this node's scale).
    Rect RectIn(const Rect& parent) const;
    // The rectangle on its canvas in canvas units, every scale above applied. Outside a
    // canvas, the parents' rectangles start from an empty one at the origin.
    Rect CanvasRect() const { return CanvasRectOf(node()); }
    static Rect CanvasRectOf(const Node& node);
    // The rectangle the node's children are placed in: its own, in its parent's units,
    // before any scale (a canvas: the canvas rectangle).
    static Rect LayoutRectOf(const Node& node);
    // The nearest canvas on this node or above, or nullptr.
    static Canvas* CanvasOf(const Node& node);
};

} // namespace Fenwold
