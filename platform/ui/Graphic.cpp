/*
 * Resolves rectangle and colour through the node on each call; group opacity scales alpha, never
 * RGB.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Fenwold {

Rect Graphic::CanvasRect() const {
    return RectTransform::CanvasRectOf(node());
}

glm::vec4 Graphic::DrawnColor() const {
    return glm::vec4(glm::vec3(color), color.a * CanvasGroup::AlphaAt(node()));
}

} // namespace Fenwold
