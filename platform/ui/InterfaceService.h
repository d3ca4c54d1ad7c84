#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/loop/LoopService.h"
#include "platform/ui/PointerEvent.h"

#include <glm/glm.hpp>

#include <vector>

namespace Fenwold {

class Canvas;
class Graphic;
class PointerHandler;
class Scene;

// Delivers pointer events to the interface of one scene, at the frame's input pass.
//
//   InterfaceService ui(scene);
//   loop.AddService(&ui);
//   ui.Tap({540, 300});                      // pixels, origin lower-left; next frame
//   ui.OnScenePointer.Add([&](const PointerEvent& e) { physics... });
//
// Hit testing: the canvases are searched from the topmost down (later roots and higher
// sortingOrder on top) and, in each, the graphics from the last drawn to the first (a
// later sibling covers an earlier one, a child covers its parent). The first graphic that
// catches taps there (Graphic) takes the event: it goes to the nearest live, enabled
// PointerHandler on that graphic's node or above it, if any, and in every case it is
// consumed: the scene never sees it. An event that no graphic takes goes to
// OnScenePointer (with `position` = `pixel`), and so do the moves and the release of a
// press that began there.
//
// A press belongs to what took it until its release: moves go to that handler's OnDrag,
// the release to its OnPointerUp, then OnPointerClick when the release is over the same
// handler and it still accepts pointers. Handlers may hide, destroy or create interface
// nodes; a handler destroyed or hidden meanwhile gets no further calls.
//
// A graphic under a RectMask catches taps only inside the mask's rectangle. The mouse wheel
// goes to the nearest live ScrollView above the graphic under the pointer.
//
// Before hit testing and before drawing, every live HorizontalLayout is applied, then every
// live ScrollView (which measures what the rows placed).
class InterfaceService : public LoopService {
public:
    explicit InterfaceService(Scene& scene) : _scene(scene) {}
    InterfaceService(const InterfaceService&) = delete;
    InterfaceService& operator=(const InterfaceService&) = delete;

    // Queue events for the next input pass, in order.
    void PointerDown(glm::vec2 pixel, int pointerId = 0);
    void PointerMove(glm::vec2 pixel, int pointerId = 0);
    void PointerUp(glm::vec2 pixel, int pointerId = 0);
    // A press and a release at one point.
    void Tap(glm::vec2 pixel, int pointerId = 0);
    // Notches of the mouse wheel over a pixel (positive: toward a list's end), after the
    // pointer events of the same pass.
    void Wheel(glm::vec2 pixel, float notches);

    void Input() override;
    void Draw() override { ApplyLayouts(); }

    // What is under a pixel now: the graphic that would take a press there and its handler
    // (either may be empty), and the point in that canvas's units.
    struct Hit {
        Ref<Graphic> graphic;
        Ref<PointerHandler> handler;
        glm::vec2 position{0.0f};
    };
    Hit Raycast(glm::vec2 pixel) const;

    // Pointer events that no interface element took.
    Event<const PointerEvent&> OnScenePointer;

    // What each event of the last input pass did.
    struct Delivery {
        PointerEvent event;
        // The graphic that took a press (empty for moves and releases, and for the scene).
        Ref<Graphic> graphic;
        // The handler the event went to, if any.
        Ref<PointerHandler> handler;
        // A release that clicked its handler.
        bool clicked = false;
        bool toScene = false;
    };
    const std::vector<Delivery>& lastDeliveries() const { return _deliveries; }

    void ApplyLayouts();
    // Every live, enabled graphic of every live canvas, in drawing order (first drawn first).
    std::vector<Graphic*> DrawList() const;
    // The live canvases that are not inside another canvas, bottom first.
    std::vector<Canvas*> Canvases() const;

private:
    struct Press {
        int pointerId = 0;
        Ref<PointerHandler> handler;
        bool scene = false;
    };

    void Deliver(PointerEvent event);
    Press* FindPress(int pointerId);

    Scene& _scene;
    std::vector<PointerEvent> _queue;
    struct WheelTurn {
        glm::vec2 pixel{0.0f};
        float notches = 0.0f;
    };
    std::vector<WheelTurn> _wheels;
    std::vector<Press> _presses;
    std::vector<Delivery> _deliveries;
};

} // namespace Fenwold
