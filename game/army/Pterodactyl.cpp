/*
 * Flies a node straight at an end point in bounded fixed steps. A press ends the flight and pays,
 * arrival ends it unpaid, and both go through the same removal, whose flag stops later presses and
 * steps.
 */
#include "game/army/Pterodactyl.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>

namespace Fenwold {

void Pterodactyl::Init(std::function<void()> callback, Node* endPoint, float speed) {
    _callback = std::move(callback);
    _endPoint = Ref<Node>(endPoint);
    _speed = speed;
    _t = Ref<Node>(&node());
    if (endPoint) {
        node().LookAt(endPoint->position());
    }
}

void Pterodactyl::OnClick() {
    if (_removed) {
        return;
    }
    // Marked first: a callback that presses again finds nothing to pay twice.
    _removed = true;
    _callback.Invoke();
    Remove();
}

void Pterodactyl::FixedUpdate() {
    const Node* end = _endPoint.Get();
    Node* self = _t.Get();
    if (!end || !self || _removed) {
        return;
    }
    const glm::vec3 from = self->position();
    const glm::vec3 to = end->position();
    const glm::vec3 gap = to - from;
    const float distance = glm::length(gap);
    // A gap of 0.03 at speed 0.05 lands exactly on the end point instead of overshooting it.
    self->SetPosition(distance <= _speed || distance <= 0.0f ? to : from + gap * (_speed / distance));
    // Only x is compared.
    if (self->position().x >= to.x) {
        Remove();
    }
}

void Pterodactyl::Remove() {
    _removed = true;
    if (Scene* world = scene()) {
        world->Destroy(&node());
    }
}

} // namespace Fenwold
