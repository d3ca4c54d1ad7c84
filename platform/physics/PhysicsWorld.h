#pragma once

#include "platform/core/Event.h"
#include "platform/physics/BodySettings.h"
#include "platform/physics/ColliderDesc.h"
#include "platform/physics/ColliderId.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerContact.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Fenwold {

// The collision world: box, sphere and capsule colliders on Bullet's collision module,
// trigger contacts, ray casts and overlap queries. It knows nothing of scene nodes; the
// owner keeps each collider's transform up to date and maps colliders back through
// their user id.
//
//     ColliderId id = world.Create({.shape = ColliderShape::Sphere(0.5f), .isTrigger = true});
//     world.OnTriggerContact.Add([](const TriggerContact& c) { ... });
//     world.Step(fixedDt);  // once per fixed step: moves bodies, then reports contacts
//
// Calls that take a ColliderId assert that it names a live collider, except Remove and
// Contains, which accept stale ids; in a release build the others then do nothing and
// getters return defaults. Nothing here is thread-safe: main thread only.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Trigger contacts of the last detection, one call per pair, in (first, second) id
    // order. Enter: the first detection at which the pair overlaps; Stay: each later one
    // while it still does; Exit: the first one at which it no longer does, or one of the
    // two was disabled, removed, or stopped being a trigger pair. Handlers may create,
    // change and remove colliders: a pair whose collider was removed or disabled earlier
    // in the same dispatch is skipped (an Enter skipped this way is forgotten, so no Exit
    // follows it). Exits are always delivered; their colliders may be gone.
    Event<const TriggerContact&> OnTriggerContact;

    /// @name Colliders
    /// @{

    // Adds a collider. The layer must be 0..31.
    ColliderId Create(const ColliderDesc& desc);
    // Removes a collider and its body. Safe at any time, also from a contact handler;
    // its contacts end with an Exit at the next detection.
    // Returns false when `id` names no live collider (already removed, or never made).
    bool Remove(ColliderId id);
    bool Contains(ColliderId id) const;
    std::size_t ColliderCount() const;

    // The node's world transform; takes effect for queries at once.
    void SetTransform(ColliderId id, const PhysicsTransform& transform);
    PhysicsTransform Transform(ColliderId id) const;

    // Replaces the whole shape (kind, sizes, centre offset).
    void SetShape(ColliderId id, const ColliderShape& shape);
    ColliderShape Shape(ColliderId id) const;
    // Shortcuts for the sizes changed during play. Radius: sphere and capsule; height:
    // capsule; half extents: box. Asserts when the shape has no such size.
    void SetRadius(ColliderId id, float radius);
    void SetHeight(ColliderId id, float height);
    void SetHalfExtents(ColliderId id, glm::vec3 halfExtents);
    void SetCentre(ColliderId id, glm::vec3 centre);

    void SetEnabled(ColliderId id, bool enabled);
    bool IsEnabled(ColliderId id) const;
    void SetTrigger(ColliderId id, bool isTrigger);
    bool IsTrigger(ColliderId id) const;
    // See ColliderDesc::heard. A change takes effect at the next detection; a pair that
    // stops forming ends with an Exit like any other.
    void SetHeard(ColliderId id, bool heard);
    bool IsHeard(ColliderId id) const;
    // Layer index, 0..31.
    void SetLayer(ColliderId id, int layer);
    int Layer(ColliderId id) const;
    std::uint64_t UserId(ColliderId id) const;

    // Smallest world-axis box (min, max) around the collider's shape, enabled or not.
    // For visibility tests and debug drawing; empty for an unknown id.
    std::optional<std::pair<glm::vec3, glm::vec3>> Bounds(ColliderId id) const;

    /// @}
    /// @name Bodies
    /// @{

    // Gives a collider a body, or replaces its settings.
    void SetBody(ColliderId id, const BodySettings& body);
    void RemoveBody(ColliderId id);
    // Colliders that carry a body.
    std::size_t BodyCount() const;
    // The body's settings; empty when the collider has none.
    std::optional<BodySettings> Body(ColliderId id) const;
    void SetVelocity(ColliderId id, glm::vec3 velocity);
    void SetKinematic(ColliderId id, bool isKinematic);
    void SetUseGravity(ColliderId id, bool useGravity);

    // Acceleration of bodies with gravity on, in world units per second squared.
    void SetGravity(glm::vec3 gravity) { _gravity = gravity; }
    glm::vec3 Gravity() const { return _gravity; }

    // Advances bodies by `dt` seconds (>= 0), then runs DetectContacts.
    // Every non-kinematic body, enabled or not, gains gravity × dt when gravity is on and
    // then moves by velocity × dt (semi-implicit Euler). There is no solver: bodies pass
    // through each other and through solid colliders. Read the new place with Transform.
    void Step(float dt);

    // Finds the pairs overlapping now (real shape overlap, touching included) and reports
    // them through OnTriggerContact. Asserts when called from one of its own handlers.
    void DetectContacts();

    /// @}
    /// @name Queries
    /// Disabled colliders are never found. A ray that starts inside a collider does not
    /// hit that collider.
    /// @{

    // Longest ray cast; longer rays are cut to this length to keep hit points accurate.
    static constexpr float MaxRayDistance = 10000.0f;

    // Nearest collider on the ray from `origin` along `direction` (need not be unit
    // length; must not be zero) within `maxDistance` world units, among colliders whose
    // layer is in `mask`; triggers count only with `includeTriggers`.
    // Equal distances go to the lower id. Empty when nothing is hit or maxDistance <= 0.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      LayerMask mask = AllLayers, bool includeTriggers = true) const;
    // Every collider on the ray, one hit each (where the ray enters it), nearest first,
    // equal distances by id.
    std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                       LayerMask mask = AllLayers, bool includeTriggers = true) const;

    // Colliders in `mask` that overlap the sphere (touching included), sorted by id.
    // A radius <= 0 finds nothing.
    std::vector<ColliderId> OverlapSphere(glm::vec3 centre, float radius, LayerMask mask = AllLayers,
                                          bool includeTriggers = true) const;

    /// @}

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    bool _dispatching = false;
};

} // namespace Fenwold
