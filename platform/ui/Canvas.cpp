/*
 * Registers canvases in a shared list and converts between pixels and canvas units. Both
 * conversions derive from pixelRect and scaleFactor, computed anew on each call, so a changed
 * rectangle or reference resolution takes effect at once.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cassert>

namespace Fenwold {

Canvas::Canvas() {
    _all.push_back(this);
}

// A copy is a separate object, so it must register its own pointer.
Canvas::Canvas(const Canvas& other)
    : ComponentOf<Canvas>(other), referenceResolution(other.referenceResolution),
      sortingOrder(other.sortingOrder), _pixelRect(other._pixelRect) {
    _all.push_back(this);
}

Canvas::~Canvas() {
    std::erase(_all, this);
}

void Canvas::SetPixelRect(const Rect& pixels) {
    _pixelRect = Rect{pixels.position, glm::max(pixels.size, glm::vec2(1.0f))};
}

Rect Canvas::pixelRect() const {
    return _pixelRect ? *_pixelRect : Rect{glm::vec2(0.0f), referenceResolution};
}

float Canvas::scaleFactor() const {
    assert(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f);
    const glm::vec2 pixels = pixelRect().size;
    // 2160 x 1920 pixels over 1080 x 1920 gives min(2, 1) = 1, so size() is 2160 x 1920.
    return std::min(pixels.x / referenceResolution.x, pixels.y / referenceResolution.y);
}

glm::vec2 Canvas::size() const {
    return pixelRect().size / scaleFactor();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixel) const {
    return (pixel - pixelRect().position) / scaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 point) const {
    return point * scaleFactor() + pixelRect().position;
}

} // namespace Fenwold
