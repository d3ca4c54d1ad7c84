/*
 * Turns scene nodes into JSON rectangles in the reference view, with null where there is nothing
 * to show. Colliders get theirs from PointerRoute::TapRect and are rounded to the nearest unit.
 * Interface elements go from canvas to screen to reference view in OfCanvasRect, which rounds
 * inward instead.
 */
#include "app/ScreenRects.h"

#include "game/ui/UIPaths.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/PointerRoute.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Fenwold {

namespace {

// Halves round away from zero, so 10.5 becomes 11. The order stays x, y, width, height.
nlohmann::ordered_json Whole(const glm::vec4& rect) {
    return {std::lround(rect.x), std::lround(rect.y), std::lround(rect.z), std::lround(rect.w)};
}

} // namespace

nlohmann::ordered_json ScreenRects::Of(const PointerRoute& route, const Node& node, LayerMask mask) {
    const Collider* collider = node.GetComponent<Collider>();
    const std::optional<glm::vec4> rect = collider ? route.TapRect(*collider, mask) : std::nullopt;
    return rect ? Whole(*rect) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json ScreenRects::Buttons(const UIManager& ui, const std::vector<std::string>& paths,
                                            const PointerRoute& route) {
    nlohmann::ordered_json rects = nlohmann::ordered_json::object();
    for (const std::string& path : paths) {
        const UIPaths::Found found = UIPaths::ResolveButton(ui, path);
        const Button* button = found ? static_cast<const Button*>(found.object) : nullptr;
        // A path that resolves to no button keeps its key with null, so each path asked for has an
        // entry.
        rects[path] = button ? OfInterface(route, button->node()) : nlohmann::ordered_json(nullptr);
    }
    return rects;
}

nlohmann::ordered_json ScreenRects::OfInterface(const PointerRoute& route, const Node& node) {
    const Canvas* canvas = RectTransform::CanvasOf(node);
    return canvas ? OfCanvasRect(route, *canvas, RectTransform::CanvasRectOf(node)) : nullptr;
}

nlohmann::ordered_json ScreenRects::VisibleOf(const PointerRoute& route, const Node& node) {
    const Canvas* canvas = RectTransform::CanvasOf(node);
    const std::optional<Rect> part =
        canvas ? RectMask::VisiblePart(node, RectTransform::CanvasRectOf(node)) : std::nullopt;
    // `part` holds a value only when `canvas` is not null, which is what makes `*canvas` valid
    // here.
    return part ? OfCanvasRect(route, *canvas, *part) : nullptr;
}

nlohmann::ordered_json ScreenRects::OfCanvasRect(const PointerRoute& route, const Canvas& canvas,
                                                 const Rect& r) {
    const glm::vec4 exact = route.ToReference(canvas.CanvasToScreen(r.min()), canvas.CanvasToScreen(r.max()));
    // Whole units inside the element, so the written centre is still on it.
    const float left = std::ceil(exact.x);
    const float top = std::ceil(exact.y);
    // The far edges are rounded down before the size is taken. An x of 10.4 and a width of 5.2 end
    // at 15.6, which gives left 11, right 15 and width 4; rounding the width alone to 5 would end
    // at 16, past the element.
    return Whole({left, top, std::floor(exact.x + exact.z) - left, std::floor(exact.y + exact.w) - top});
}

} // namespace Fenwold
