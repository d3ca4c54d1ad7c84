#include "platform/ui/InterfaceService.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace Fenwold {

namespace {

bool Live(const Node& node) {
    return !node.IsDestroyed() && node.activeInHierarchy();
}

// Whether the search from the scene's roots (down through live nodes, stopping at the
// first node whose first canvas is live and enabled) reaches this canvas.
bool IsTopCanvas(const Canvas& canvas, const Scene& scene) {
    const Node& node = canvas.node();
    if (node.scene() != &scene || !canvas.isActiveAndEnabled() || node.GetComponent<Canvas>() != &canvas) {
        return false;
    }
    if (!Live(node)) {
        return false;
    }
    for (const Node* n = node.parent(); n; n = n->parent()) {
        if (!Live(*n)) {
            return false;
        }
        if (const Canvas* above = n->GetComponent<Canvas>(); above && above->isActiveAndEnabled()) {
            return false;
        }
    }
    return true;
}

// The node's place in a depth-first walk of the scene: its root's index, then the child
// index at each level down.
std::vector<std::size_t> TreePlace(const Node& node, const Scene& scene) {
    std::vector<std::size_t> place;
    const Node* n = &node;
    for (; n->parent(); n = n->parent()) {
        const auto& siblings = n->parent()->children();
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [&](const std::unique_ptr<Node>& s) { return s.get() == n; });
        place.push_back(static_cast<std::size_t>(it - siblings.begin()));
    }
    const auto& roots = scene.roots();
    const auto it = std::find_if(roots.begin(), roots.end(),
                                 [&](const std::unique_ptr<Node>& r) { return r.get() == n; });
    place.push_back(static_cast<std::size_t>(it - roots.begin()));
    std::reverse(place.begin(), place.end());
    return place;
}

template <class T> void CollectLive(const Node& node, std::vector<T*>& found) {
    if (!Live(node)) {
        return;
    }
    for (T* component : node.GetComponents<T>()) {
        if (component->isActiveAndEnabled()) {
            found.push_back(component);
        }
    }
    for (const auto& child : node.children()) {
        CollectLive(*child, found);
    }
}

// The nearest live, enabled handler on the node or above it, up to its canvas.
PointerHandler* HandlerAbove(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        for (PointerHandler* handler : n->GetComponents<PointerHandler>()) {
            if (handler->isActiveAndEnabled()) {
                return handler;
            }
        }
        if (n->GetComponent<Canvas>()) {
            break;
        }
    }
    return nullptr;
}

glm::vec2 CanvasPoint(const PointerHandler& handler, glm::vec2 pixel) {
    const Canvas* canvas = RectTransform::CanvasOf(handler.node());
    return canvas ? canvas->ScreenToCanvas(pixel) : pixel;
}

} // namespace

void InterfaceService::PointerDown(glm::vec2 pixel, int pointerId) {
    _queue.push_back({PointerEvent::Type::Down, pixel, pixel, pointerId});
}

void InterfaceService::PointerMove(glm::vec2 pixel, int pointerId) {
    _queue.push_back({PointerEvent::Type::Move, pixel, pixel, pointerId});
}

void InterfaceService::PointerUp(glm::vec2 pixel, int pointerId) {
    _queue.push_back({PointerEvent::Type::Up, pixel, pixel, pointerId});
}

void InterfaceService::Tap(glm::vec2 pixel, int pointerId) {
    PointerDown(pixel, pointerId);
    PointerUp(pixel, pointerId);
}

void InterfaceService::Wheel(glm::vec2 pixel, float notches) {
    _wheels.push_back({pixel, notches});
}

std::vector<Canvas*> InterfaceService::Canvases() const {
    // The canvases a walk of the scene from its roots would find, in the order it would find
    // them, then by sortingOrder: taken from the list of canvases, which is far shorter than
    // the scene.
    struct Found {
        Canvas* canvas;
        std::vector<std::size_t> place;
    };
    std::vector<Found> found;
    for (Canvas* canvas : Canvas::All()) {
        if (IsTopCanvas(*canvas, _scene)) {
            std::vector<std::size_t> place = TreePlace(canvas->node(), _scene);
            // Not under one of the scene's roots: the walk would not reach it.
            if (place.front() < _scene.roots().size()) {
                found.push_back({canvas, std::move(place)});
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.canvas->sortingOrder != b.canvas->sortingOrder
                   ? a.canvas->sortingOrder < b.canvas->sortingOrder
                   : a.place < b.place;
    });
    std::vector<Canvas*> canvases;
    canvases.reserve(found.size());
    for (const Found& f : found) {
        canvases.push_back(f.canvas);
    }
    return canvases;
}

std::vector<Graphic*> InterfaceService::DrawList() const {
    std::vector<Graphic*> graphics;
    for (const Canvas* canvas : Canvases()) {
        CollectLive(canvas->node(), graphics);
    }
    return graphics;
}

void InterfaceService::ApplyLayouts() {
    // The live rows under the live canvases, in the order a walk of each canvas's tree
    // would collect them: canvas by canvas, parents first, so a nested row sees its final
    // cell. Taken from the list of rows, which is far shorter than the interface.
    const std::vector<Canvas*> canvases = Canvases();
    struct Found {
        HorizontalLayout* row;
        std::size_t canvas;
        std::vector<std::size_t> place;
    };
    std::vector<Found> found;
    for (HorizontalLayout* row : HorizontalLayout::All()) {
        if (!row->isActiveAndEnabled()) {
            continue;
        }
        const Node& node = row->node();
        for (const Node* n = &node; n && Live(*n); n = n->parent()) {
            const auto top = std::find_if(canvases.begin(), canvases.end(),
                                          [&](const Canvas* canvas) { return &canvas->node() == n; });
            if (top == canvases.end()) {
                continue;
            }
            std::vector<std::size_t> place = TreePlace(node, _scene);
            // Rows on one node go in the order of its components.
            const auto& components = node.components();
            place.push_back(static_cast<std::size_t>(
                std::find_if(components.begin(), components.end(),
                             [&](const std::unique_ptr<Component>& c) { return c.get() == row; }) -
                components.begin()));
            found.push_back({row, static_cast<std::size_t>(top - canvases.begin()), std::move(place)});
            break;
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.canvas != b.canvas ? a.canvas < b.canvas : a.place < b.place;
    });
    for (const Found& f : found) {
        f.row->Apply();
    }
    for (ScrollView* view : ScrollView::All()) {
        if (!view->isActiveAndEnabled() || !Live(view->node())) {
            continue;
        }
        const Canvas* canvas = RectTransform::CanvasOf(view->node());
        if (canvas && std::find(canvases.begin(), canvases.end(), canvas) != canvases.end()) {
            view->Apply();
        }
    }
}

InterfaceService::Hit InterfaceService::Raycast(glm::vec2 pixel) const {
    const std::vector<Canvas*> canvases = Canvases();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const glm::vec2 point = (*canvas)->ScreenToCanvas(pixel);
        std::vector<Graphic*> graphics;
        CollectLive((*canvas)->node(), graphics);
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
            Graphic& g = **graphic;
            if (g.raycastTarget && CanvasGroup::BlocksRaycastsAt(g.node()) &&
                g.CanvasRect().Contains(point)) {
                if (const std::optional<Rect> clip = RectMask::ClipOf(g.node());
                    clip && !clip->Contains(point)) {
                    continue;
                }
                return Hit{&g, HandlerAbove(g.node()), point};
            }
        }
    }
    return Hit{nullptr, nullptr, pixel};
}

InterfaceService::Press* InterfaceService::FindPress(int pointerId) {
    auto it = std::find_if(_presses.begin(), _presses.end(),
                           [&](const Press& p) { return p.pointerId == pointerId; });
    return it == _presses.end() ? nullptr : &*it;
}

void InterfaceService::Input() {
    _deliveries.clear();
    // Handlers may queue further events (a test pressing again): those wait for the next pass.
    std::vector<PointerEvent> events;
    events.swap(_queue);
    std::vector<WheelTurn> wheels;
    wheels.swap(_wheels);
    ApplyLayouts();
    for (const PointerEvent& event : events) {
        Deliver(event);
    }
    for (const WheelTurn& turn : wheels) {
        const Hit hit = Raycast(turn.pixel);
        for (const Node* n = hit.graphic ? &hit.graphic->node() : nullptr; n; n = n->parent()) {
            if (ScrollView* view = n->GetComponent<ScrollView>(); view && view->AcceptsPointer()) {
                view->Wheel(turn.notches);
                break;
            }
            if (n->GetComponent<Canvas>()) {
                break;
            }
        }
    }
}

void InterfaceService::Deliver(PointerEvent event) {
    Delivery delivery{event, nullptr, nullptr, false, false};
    switch (event.type) {
    case PointerEvent::Type::Down: {
        if (FindPress(event.pointerId)) {
            // A press without its release (a lost window focus): forget the old one.
            std::erase_if(_presses, [&](const Press& p) { return p.pointerId == event.pointerId; });
        }
        const Hit hit = Raycast(event.pixel);
        if (!hit.graphic) {
            _presses.push_back({event.pointerId, nullptr, true});
            delivery.toScene = true;
            OnScenePointer.Invoke(event);
            break;
        }
        delivery.graphic = hit.graphic;
        PointerHandler* handler = hit.handler.Get();
        if (handler && handler->AcceptsPointer()) {
            _presses.push_back({event.pointerId, handler, false});
            delivery.handler = handler;
            event.position = hit.position;
            handler->OnPointerDown(event);
        } else {
            // Taken by a picture or a switched-off button: nothing else sees it.
            _presses.push_back({event.pointerId, nullptr, false});
        }
        break;
    }
    case PointerEvent::Type::Move: {
        const Press* press = FindPress(event.pointerId);
        if (!press) {
            break;
        }
        if (press->scene) {
            delivery.toScene = true;
            OnScenePointer.Invoke(event);
        } else if (PointerHandler* handler = press->handler.Get(); handler && handler->isActiveAndEnabled()) {
            delivery.handler = handler;
            event.position = CanvasPoint(*handler, event.pixel);
            handler->OnDrag(event);
        }
        break;
    }
    case PointerEvent::Type::Up: {
        Press* found = FindPress(event.pointerId);
        if (!found) {
            break;
        }
        const Press press = *found;
        std::erase_if(_presses, [&](const Press& p) { return p.pointerId == event.pointerId; });
        if (press.scene) {
            delivery.toScene = true;
            OnScenePointer.Invoke(event);
            break;
        }
        Ref<PointerHandler> handler = press.handler;
        if (!handler || !handler->isActiveAndEnabled()) {
            break;
        }
        delivery.handler = handler;
        event.position = CanvasPoint(*handler, event.pixel);
        handler->OnPointerUp(event);
        // The release must land on the same handler, which may have gone in OnPointerUp.
        if (handler && Raycast(event.pixel).handler == handler && handler->AcceptsPointer()) {
            delivery.clicked = true;
            handler->OnPointerClick(event);
        }
        break;
    }
    }
    _deliveries.push_back(delivery);
}

} // namespace Fenwold
