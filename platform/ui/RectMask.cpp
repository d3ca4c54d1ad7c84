/*
 * Intersects, in canvas units, the rectangles of enabled masks from a node's parent up to the
 * nearest canvas, and cuts a given rectangle to the result.
 */
#include "platform/ui/RectMask.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Fenwold {

namespace {

Rect Overlap(const Rect& a, const Rect& b) {
    const glm::vec2 min = glm::max(a.min(), b.min());
    // The outer max keeps the size from going negative: spans 0..10 and 20..30 give 20..20, size
    // zero.
    const glm::vec2 max = glm::max(min, glm::min(a.max(), b.max()));
    return Rect::FromMinMax(min, max);
}

} // namespace

std::optional<Rect> RectMask::ClipOf(const Node& node) {
    std::optional<Rect> clip;
    for (const Node* n = node.parent(); n; n = n->parent()) {
        if (const RectMask* mask = n->GetComponent<RectMask>(); mask && mask->enabled()) {
            const Rect rect = RectTransform::CanvasRectOf(*n);
            clip = clip ? Overlap(*clip, rect) : rect;
        }
        // Checked after the mask, so one on the canvas node itself still counts.
        if (n->GetComponent<Canvas>()) {
            break;
        }
    }
    return clip;
}

std::optional<Rect> RectMask::VisiblePart(const Node& node, const Rect& rect) {
    const std::optional<Rect> clip = ClipOf(node);
    if (!clip) {
        return rect;
    }
    const Rect part = Overlap(*clip, rect);
    // Rectangles that merely share an edge overlap with zero size, so nothing is visible.
    if (part.size.x <= 0.0f || part.size.y <= 0.0f) {
        return std::nullopt;
    }
    return part;
}

} // namespace Fenwold
