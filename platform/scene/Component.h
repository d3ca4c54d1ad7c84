#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/loop/DelayedCalls.h"
#include "platform/loop/Sequence.h"
#include "platform/loop/SequenceRunner.h"

#include <memory>
#include <string_view>
#include <type_traits>

namespace Fenwold {

class Node;
class Scene;
class Collider;

// Base of everything attached to a node. Lifecycle, in this order:
//
//   Awake      once, when the component is first live (its node and all parents active,
//              in play); right away for a component added to a live node.
//   OnEnable   each time it becomes live and enabled (after Awake the first time).
//   Start      once, before its first FixedUpdate or Update, at the next start pass.
//   FixedUpdate / Update / LateUpdate   per fixed step / per frame / after all updates,
//              only while live, enabled and started.
//   OnDisable  each time it stops being live or enabled; also before OnDestroy.
//   OnDestroy  once, at the end of the frame in which it (or its node) was destroyed,
//              only when it had awoken.
//
// Order: when a tree becomes live or is created, parents before children and, on one
// node, components in the order they were added; the same order when it goes out. A
// destroyed tree first goes out as a whole (every OnDisable), then every OnDestroy runs.
// Deactivating the node (or destroying the component) stops the component's timed
// sequences; disabling the component does not. Destroyed components test empty at once
// through every Ref and get no further callbacks but OnDisable / OnDestroy.
//
// Derive through ComponentOf<T> so that templates can copy the component and the loop
// puts it only on the update lists of the passes it overrides.
class Component : public Object {
public:
    enum Pass : unsigned { FixedPass = 1, UpdatePass = 2, LatePass = 4 };

    Component() { ++_liveCount; }
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // Components in memory in this process, on nodes in play or out of it, until freed.
    static std::size_t LiveCount() { return _liveCount; }

    Node& node() const { return *_node; }
    Scene* scene() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Live and enabled: receives updates.
    bool isActiveAndEnabled() const;

    // Timed sequences owned by this component. Start refuses (returns 0) when the
    // component is not live, like an inactive node's.
    SequenceRunner::Id StartSequence(Sequence sequence);
    void StopSequence(SequenceRunner::Id id);
    void StopAllSequences();

    // Delayed calls by name: the component offers them with RegisterCall (usually in
    // Awake) and schedules them in game time.
    void RegisterCall(std::string name, std::function<void()> fn) {
        _calls.Register(std::move(name), std::move(fn));
    }
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float rate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Lifecycle and event callbacks; every default does nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Trigger contacts between this node's collider and another (see platform/physics).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // A press and release on this node's collider.
    virtual void OnTap() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // A copy of this component for a copied node (the template machinery).
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual unsigned Passes() const = 0;
    // The trigger callbacks the component overrides, as TriggerCallback bits; contacts
    // between colliders whose nodes hold no such component reach nobody, so physics need
    // not look for them, and a contact's phase is delivered only to components that hear it.
    enum TriggerCallback : unsigned { TriggerEnter = 1, TriggerStay = 2, TriggerExit = 4 };
    virtual unsigned TriggerCallbacks() const { return TriggerEnter | TriggerStay | TriggerExit; }
    bool HearsTriggers() const { return TriggerCallbacks() != 0; }

private:
    static inline std::size_t _liveCount = 0;
    friend class Node;
    friend class Scene;

    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
    unsigned _listed = 0; // update lists it is physically on
    NamedCalls _calls;
};

// CRTP base: `class Tower : public ComponentOf<Tower> { ... };`, or
// `class Creature : public ComponentOf<Creature, AliveCreature>` below an abstract base.
template <class T, class Base = Component> class ComponentOf : public Base {
public:
    using Base::Base;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    unsigned Passes() const override {
        unsigned passes = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
            passes |= Component::FixedPass;
        }
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
            passes |= Component::UpdatePass;
        }
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
            passes |= Component::LatePass;
        }
        return passes;
    }
    unsigned TriggerCallbacks() const override {
        using Callback = void (Component::*)(Collider&);
        unsigned callbacks = 0;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), Callback>) {
            callbacks |= Component::TriggerEnter;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), Callback>) {
            callbacks |= Component::TriggerStay;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), Callback>) {
            callbacks |= Component::TriggerExit;
        }
        return callbacks;
    }
};

} // namespace Fenwold
