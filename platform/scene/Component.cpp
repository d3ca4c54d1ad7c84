/*
 * Turns requests made on one component into calls on the scene that holds it. The scene is reached
 * through the node, so a component without a node, or on a tree outside a scene, has its requests
 * dropped or answered with 0 or false. Enabling goes to the scene's liveness code, which runs the
 * callbacks.
 */
#include "platform/scene/Component.h"

#include "platform/loop/Time.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace Fenwold {

// A copy starts a fresh life: only the authored enabled flag is carried over.
Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {
    // The default constructor does not run for a copy, so the count is raised here too, to balance
    // the destructor.
    ++_liveCount;
}

Component::~Component() {
    --_liveCount;
}

Scene* Component::scene() const {
    return _node ? _node->scene() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    // A destroyed component keeps _enabledCalled until its OnDisable runs at the flush, hence the
    // second test.
    return _enabledCalled && !IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || IsDestroyed()) {
        _enabled = enabled;
        return;
    }
    _enabled = enabled;
    Scene* s = scene();
    // Off a live node only the flag changes; ComponentLive reads it when the node goes live.
    if (!s || !_node->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        s->ComponentLive(*this);
    } else {
        s->ComponentOut(*this, false);
    }
}

SequenceRunner::Id Component::StartSequence(Sequence sequence) {
    Scene* s = scene();
    if (!s || IsDestroyed() || !_node->activeInHierarchy()) {
        return 0;
    }
    return s->sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceRunner::Id id) {
    if (Scene* s = scene()) {
        s->sequences().Stop(id, *this);
    }
}

void Component::StopAllSequences() {
    if (Scene* s = scene()) {
        s->sequences().StopAll(*this);
    }
}

void Component::Invoke(std::string_view name, float delay) {
    // Needs a scene but, unlike StartSequence, not a live node.
    if (Scene* s = scene()) {
        s->delayedCalls().Invoke(*this, _calls, name, Time::time(), delay);
    }
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate) {
    if (Scene* s = scene()) {
        s->delayedCalls().InvokeRepeating(*this, _calls, name, Time::time(), delay, rate);
    }
}

void Component::CancelInvoke(std::string_view name) {
    if (Scene* s = scene()) {
        s->delayedCalls().Cancel(*this, name);
    }
}

void Component::CancelInvoke() {
    if (Scene* s = scene()) {
        s->delayedCalls().CancelAll(*this);
    }
}

bool Component::IsInvoking(std::string_view name) const {
    Scene* s = scene();
    return s && s->delayedCalls().IsInvoking(*this, name);
}

} // namespace Fenwold
