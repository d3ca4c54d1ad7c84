/*
 * Carries pointer input given in reference units, measured from the top left with y down, to the
 * interface in view pixels, whose y runs up. The interface reports scene pointer events back
 * through a subscription, and those become physics presses and releases along a ray from the main
 * camera. The reverse path projects a collider's box to pixels and back to reference units, giving
 * a rectangle whose centre a script can press. Both directions share one view size, looked up
 * afresh on each call.
 */
#include "platform/runtime/PointerRoute.h"

#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceService.h"
#include "platform/ui/PointerEvent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Fenwold {

PointerRoute::PointerRoute(Scene& scene, InterfaceService& interface, PhysicsService& physics,
                           MaskSource mask)
    : _scene(scene), _interface(interface), _physics(physics), _mask(std::move(mask)) {
    // The callback captures this object, so the subscription must not outlive it; the destructor
    // cancels it.
    _scenePointer =
        _interface.OnScenePointer.Subscribe([this](const PointerEvent& event) { OnScenePointer(event); });
}

PointerRoute::~PointerRoute() {
    _scenePointer.Cancel();
}

void PointerRoute::OnScenePointer(const PointerEvent& event) {
    // Only pointer 0 presses colliders; further pointers leave its press alone.
    if (event.pointerId != 0) {
        return;
    }
    const Camera* camera = Camera::Main(&_scene);
    if (!camera) {
        // With no camera there is no ray, so a press already begun is dropped rather than left
        // waiting for its release.
        _physics.CancelPress();
        return;
    }
    const Ray ray = camera->ScreenPointToRay(event.pixel);
    if (event.type == PointerEvent::Type::Down) {
        // The mask is asked for at each press and release, so a change between the two takes
        // effect.
        _physics.PressAt(ray, mask());
    } else if (event.type == PointerEvent::Type::Up) {
        _physics.ReleaseAt(ray, mask());
    }
}

void PointerRoute::Press(glm::vec2 point) {
    _interface.PointerDown(ToPixel(point));
}

void PointerRoute::Move(glm::vec2 point) {
    _interface.PointerMove(ToPixel(point));
}

void PointerRoute::Release(glm::vec2 point) {
    _interface.PointerUp(ToPixel(point));
}

void PointerRoute::Click(glm::vec2 point) {
    _interface.Tap(ToPixel(point));
}

void PointerRoute::Wheel(glm::vec2 point, float notches) {
    _interface.Wheel(ToPixel(point), notches);
}

glm::vec2 PointerRoute::viewPixels() const {
    if (const Camera* camera = Camera::Main(&_scene)) {
        return {float(camera->pixelWidth()), float(camera->pixelHeight())};
    }
    if (const std::vector<Canvas*> canvases = _interface.Canvases(); !canvases.empty()) {
        // At least one pixel each way, since ToReference divides by this size.
        return glm::max(canvases.front()->pixelRect().size, glm::vec2(1.0f));
    }
    return ReferenceSize;
}

glm::vec2 PointerRoute::ToPixel(glm::vec2 point) const {
    const glm::vec2 view = viewPixels();
    // The flip puts point.y = 0 at the view's top edge and point.y = ReferenceSize.y at pixel row
    // 0.
    return {point.x * view.x / ReferenceSize.x, (ReferenceSize.y - point.y) * view.y / ReferenceSize.y};
}

glm::vec2 PointerRoute::ToReference(glm::vec2 pixel) const {
    const glm::vec2 view = viewPixels();
    return {pixel.x * ReferenceSize.x / view.x, ReferenceSize.y - pixel.y * ReferenceSize.y / view.y};
}

glm::vec4 PointerRoute::ToReference(glm::vec2 pixelMin, glm::vec2 pixelMax) const {
    // The flip swaps the vertical ends: the highest pixel y becomes the top. The result is x, y,
    // width, height.
    const glm::vec2 topLeft = ToReference({pixelMin.x, pixelMax.y});
    const glm::vec2 bottomRight = ToReference({pixelMax.x, pixelMin.y});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

bool PointerRoute::Reaches(glm::vec2 point, const Collider& collider, LayerMask mask) const {
    const Camera* camera = Camera::Main(&_scene);
    if (!camera) {
        return false;
    }
    const glm::vec2 pixel = ToPixel(point);
    // A graphic under the pixel blocks the collider behind it.
    if (_interface.Raycast(pixel).graphic) {
        return false;
    }
    const std::optional<ColliderHit> hit =
        _physics.Raycast(camera->ScreenPointToRay(pixel), PhysicsWorld::MaxRayDistance, mask, true);
    return hit && hit->collider.Get() == &collider;
}

std::optional<glm::vec4> PointerRoute::TapRect(const Collider& collider, LayerMask mask) const {
    const Camera* camera = Camera::Main(&_scene);
    if (!camera) {
        return std::nullopt;
    }
    // Bounds as the world holds them now, as a press would find them.
    _physics.SyncTransforms();
    const auto bounds = collider.bounds();
    if (!bounds) {
        return std::nullopt;
    }
    const auto [low, high] = *bounds;
    glm::vec2 min(std::numeric_limits<float>::max());
    glm::vec2 max(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 choose high or low for x, y and z: corner 5 is high x, low y, high z.
        const glm::vec3 world((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                              (corner & 4) ? high.z : low.z);
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        // One corner at or behind the camera's plane rejects the whole box, as its projection
        // would not bound the rest.
        if (screen.z <= 0.0f) {
            return std::nullopt;
        }
        min = glm::min(min, glm::vec2(screen));
        max = glm::max(max, glm::vec2(screen));
    }
    const glm::vec2 view = viewPixels();
    min = glm::clamp(min, glm::vec2(0.0f), view);
    max = glm::clamp(max, glm::vec2(0.0f), view);
    // A box wholly outside the view collapses onto an edge when clamped and has no area left.
    if (max.x <= min.x || max.y <= min.y) {
        return std::nullopt;
    }
    const glm::vec4 exact = ToReference(min, max);
    // Whole units, grown outwards, so a script can aim at the centre as written.
    const float left = std::floor(exact.x);
    const float top = std::floor(exact.y);
    // For x 10.4 and width 5.3, left is 10 and the right edge rounds up to 16, giving width 6.
    const glm::vec4 rect(left, top, std::ceil(exact.x + exact.z) - left, std::ceil(exact.y + exact.w) - top);
    // Only the centre is tested; other points of the rectangle may be covered or miss the
    // collider.
    if (!Reaches({rect.x + 0.5f * rect.z, rect.y + 0.5f * rect.w}, collider, mask)) {
        return std::nullopt;
    }
    return rect;
}

} // namespace Fenwold
