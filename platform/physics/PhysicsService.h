#pragma once

#include "platform/core/Ref.h"
#include "platform/loop/LoopService.h"
#include "platform/physics/ColliderHit.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsTransform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Ray.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Fenwold {

class Collider;
class Component;
class Scene;

// The physics of one scene: a PhysicsWorld holding the scene's collider components, run
// by the frame loop. One service per scene, kept in the scene's services; colliders
// find it there through Of(scene).
//
//     PhysicsService physics(scene);
//     loop.AddService(&physics);
//     auto hit = physics.Raycast(ray, 100.0f, Layers::Global().Mask({"Grid"}));
//     physics.Tap(ray);   // after the interface had its chance at the pointer
//
// Each fixed step (FixedStep): the node transforms and layers of every collider are
// pushed, the world steps, moved bodies put their nodes where they went, and then the
// trigger contacts of that step are delivered: to every live, enabled component of each
// of the two nodes, OnTriggerEnter / OnTriggerStay / OnTriggerExit with the other
// collider, the lower collider id's node first. Delivery of a pair stops as soon as one
// of its colliders is destroyed or taken out of the world by a callback; a component
// destroyed or disabled by an earlier callback is skipped. Exit is delivered only when
// both colliders are still in the world (they moved apart, or the pair stopped being a
// trigger pair); removing or disabling a collider ends its contacts without callbacks.
// Callbacks may create, move, disable and destroy colliders and nodes; colliders made
// during a step take part from the next one.
//
// The service must outlive its FrameLoop registration; a collider that outlives the
// service is simply out of any world. Main thread only.
class PhysicsService : public LoopService {
public:
    // Registers for `scene` (which must have no service yet) and takes in the colliders
    // already live and enabled there.
    explicit PhysicsService(Scene& scene);
    ~PhysicsService() override;
    PhysicsService(const PhysicsService&) = delete;
    PhysicsService& operator=(const PhysicsService&) = delete;

    // The service `scene` holds, or nullptr.
    static PhysicsService* Of(const Scene* scene);

    PhysicsWorld& world() { return _world; }
    const PhysicsWorld& world() const { return _world; }
    Scene& scene() const { return _scene; }
    // Colliders in the world.
    std::size_t ColliderCount() const { return _entries.size(); }

    void FixedStep(float dt) override;

    // Pushes every collider's node transform and layer to the world now, and takes out
    // colliders destroyed since the last sync. Run by FixedStep and by every query.
    void SyncTransforms();

    // The nearest collider on the ray within `maxDistance` world units, among colliders
    // whose node layer is in `mask`; triggers count only with `includeTriggers`. Equal
    // distances go to the collider registered first. Empty when nothing is hit.
    std::optional<ColliderHit> Raycast(const Ray& ray, float maxDistance = PhysicsWorld::MaxRayDistance,
                                       LayerMask mask = AllLayers, bool includeTriggers = true);

    // Taps: a press and a release on the same collider deliver OnTap() to every live,
    // enabled component of its node. The input layer calls these once the interface has
    // had its chance at the pointer. Triggers catch taps.
    //
    // PressAt: remembers the collider the ray hits first (or none); true when one was hit.
    bool PressAt(const Ray& ray, LayerMask mask = AllLayers);
    // ReleaseAt: delivers the tap when the ray hits the pressed collider, which must still
    // be in the world; forgets the press either way. True when a tap was delivered.
    bool ReleaseAt(const Ray& ray, LayerMask mask = AllLayers);
    // Press and release along one ray.
    bool Tap(const Ray& ray, LayerMask mask = AllLayers);
    // Forgets a press without tapping (the pointer left the scene, or the interface took it).
    void CancelPress() { _pressed = nullptr; }
    Collider* pressed() const { return _pressed.Get(); }

private:
    friend class Collider;

    struct Entry {
        Ref<Collider> collider;
        // Valid while the entry exists: a collider always leaves through Unregister or
        // through Forget before its memory goes.
        Collider* raw = nullptr;
        PhysicsTransform pushed;
        int layer = 0;
        // The node's component list as last looked at, and whether it holds a component
        // that hears trigger contacts.
        std::uint64_t componentsVersion = 0;
        bool heard = true;
        // The trigger callbacks its components hear, as of componentsVersion.
        unsigned callbacks = ~0u;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // Clears the collider's side of the registration.
    static void Forget(Collider& collider);
    // Rigidbody nodes follow their moved bodies.
    void ReadBackBodies();
    void Deliver(const TriggerContact& contact);
    // The entry's collider when it is still the one registered under `id`.
    Collider* Live(ColliderId id) const;

    Scene& _scene;
    PhysicsWorld _world;
    // By collider id: creation order, so walks are deterministic.
    std::map<std::uint32_t, Entry> _entries;
    std::vector<TriggerContact> _contacts;
    // The components a contact is delivered to, a list per delivery under way.
    std::vector<std::unique_ptr<std::vector<Ref<Component>>>> _listenerLists;
    std::size_t _delivering = 0;
    bool _stepping = false;
    Ref<Collider> _pressed;
};

} // namespace Fenwold
