#pragma once

#include "platform/physics/Layers.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Fenwold {

class Canvas;
class Node;
struct Rect;
class PointerRoute;
class UIManager;

// Where the `state` line's tappable things show, in the reference view as [x, y, w, h]
// (whole units, origin top-left): a click at a rectangle's centre reaches what it names.
class ScreenRects {
public:
    // The rectangle of the collider on `node` (PointerRoute::TapRect), or null while it is
    // off the view, covered, or has no collider in the world.
    static nlohmann::ordered_json Of(const PointerRoute& route, const Node& node, LayerMask mask);
    // Each button path → its rectangle on screen.
    static nlohmann::ordered_json Buttons(const UIManager& ui, const std::vector<std::string>& paths,
                                          const PointerRoute& route);
    // The rectangle of an interface element, or null off a canvas.
    static nlohmann::ordered_json OfInterface(const PointerRoute& route, const Node& node);
    // The part of an interface element its masks let show (RectMask), or null when none of
    // it shows or it is off a canvas.
    static nlohmann::ordered_json VisibleOf(const PointerRoute& route, const Node& node);

private:
    static nlohmann::ordered_json OfCanvasRect(const PointerRoute& route, const Canvas& canvas,
                                               const Rect& r);
};

} // namespace Fenwold
