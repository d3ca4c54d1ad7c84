#pragma once

#include "platform/core/Event.h"
#include "platform/physics/Layers.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>

namespace Fenwold {

class Collider;
class InterfaceService;
class PhysicsService;
class Scene;
struct PointerEvent;

// The one road a finger takes into a running scene: a point of the reference view → the
// interface's hit test → for what the interface does not take, a ray from the main camera
// through that point → the press and release of the collider there (PhysicsService).
// The window feeds it the mouse, a headless script its `click`, `press`, `move` and
// `release`, so both cross the same code.
//
//   PointerRoute route(runtime.scene(), runtime.interface(), runtime.physics(), [] { return mask; });
//   route.Click({540.0f, 960.0f});   // delivered at the next frame's input pass
//
// The reference view is the portrait screen the game is laid out for, 1080 × 1920, origin
// at the top-left corner, y down, whatever the size of the view in pixels (the main
// camera's pixel rectangle; the reference size itself without a camera). A view of another
// shape is stretched onto it along each axis.
class PointerRoute {
public:
    static constexpr glm::vec2 ReferenceSize{1080.0f, 1920.0f};
    // The layers a finger can press, asked at each press and release.
    using MaskSource = std::function<LayerMask()>;

    PointerRoute(Scene& scene, InterfaceService& interface, PhysicsService& physics, MaskSource mask);
    ~PointerRoute();
    PointerRoute(const PointerRoute&) = delete;
    PointerRoute& operator=(const PointerRoute&) = delete;

    // Queue the primary pointer's events for the next input pass, at reference points.
    void Press(glm::vec2 point);
    void Move(glm::vec2 point);
    void Release(glm::vec2 point);
    // A press and a release at one point.
    void Click(glm::vec2 point);
    // Notches of the mouse wheel over a point (positive: on to a list's later entries).
    void Wheel(glm::vec2 point, float notches);

    // The view's size in pixels.
    glm::vec2 viewPixels() const;
    // A reference point as a view pixel (origin lower-left) and back.
    glm::vec2 ToPixel(glm::vec2 point) const;
    glm::vec2 ToReference(glm::vec2 pixel) const;
    // A pixel rectangle (lower-left corner, size) as a reference one: top-left corner and
    // size, {x, y, w, h}.
    glm::vec4 ToReference(glm::vec2 pixelMin, glm::vec2 pixelMax) const;

    // Where the collider shows, in whole reference units {x, y, w, h}, as the box around
    // its world bounds projected by the main camera and cut to the view; nothing when it
    // is out of the world, behind the camera or off the view, or when a press at the
    // rectangle's centre would not reach it (an interface element that catches taps, or
    // another collider of `mask` in front). A click at the centre of a given rectangle taps
    // the collider.
    std::optional<glm::vec4> TapRect(const Collider& collider, LayerMask mask) const;
    // True when a press at the reference point would reach `collider` along the route.
    bool Reaches(glm::vec2 point, const Collider& collider, LayerMask mask) const;

    LayerMask mask() const { return _mask ? _mask() : AllLayers; }

private:
    void OnScenePointer(const PointerEvent& event);

    Scene& _scene;
    InterfaceService& _interface;
    PhysicsService& _physics;
    MaskSource _mask;
    Subscription _scenePointer;
};

} // namespace Fenwold
