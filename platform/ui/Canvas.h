#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace Fenwold {

// The root of an interface tree (screen space). Layouts are made in canvas units for a
// portrait reference resolution; the canvas fits them to the pixel rectangle it is shown
// in, origin lower-left.
//
//   scaleFactor = min(pixel width / reference width, pixel height / reference height)
//   canvas size = pixel size / scaleFactor
//
// so the canvas is never smaller than the reference resolution in either direction: a
// wider window (a desktop) gets more canvas units across, a taller phone more up, and
// anchors keep each element at its edge. Headless, the pixel rectangle is the reference
// resolution itself (scale 1).
//
// Canvases draw in scene order of their roots (later on top) and, for equal roots, by
// `sortingOrder` (higher on top).
class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr glm::vec2 DefaultReferenceResolution{1080.0f, 1920.0f};

    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    // Authored: canvas units of the reference screen; both must be positive.
    glm::vec2 referenceResolution = DefaultReferenceResolution;
    int sortingOrder = 0;

    // The rectangle of the window or screen, in pixels. A size below one pixel counts as
    // one pixel, so a minimised window never divides by zero.
    void SetPixelRect(const Rect& pixels);
    // The set rectangle, or the reference resolution at the origin when none was set.
    Rect pixelRect() const;
    float scaleFactor() const;
    // The canvas in canvas units: origin (0, 0), size pixel size / scaleFactor.
    glm::vec2 size() const;
    Rect rect() const { return {glm::vec2(0.0f), size()}; }

    glm::vec2 ScreenToCanvas(glm::vec2 pixel) const;
    glm::vec2 CanvasToScreen(glm::vec2 point) const;

    // Every canvas that exists, in play or not, in no particular order: the interface
    // finds its canvases here instead of searching every node of the scene each frame.
    static const std::vector<Canvas*>& All() { return _all; }

private:
    static inline std::vector<Canvas*> _all;
    std::optional<Rect> _pixelRect;
};

} // namespace Fenwold
