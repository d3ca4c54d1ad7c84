/*
 * Keeps a node's movement settings in step with the bodies the physics world holds for its
 * colliders. While `_applied` is set, the world's copy is the current one, since gravity changes
 * velocity there; settings() reads it back and Apply writes the whole struct to each registered
 * collider. Otherwise `_settings` alone counts.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/scene/Node.h"

namespace Fenwold {

namespace {

// The first registered collider of the node: the world's body there holds the velocity.
const Collider* FirstRegistered(const Node& node) {
    for (const Collider* c : node.GetComponents<Collider>()) {
        if (c->registered()) {
            return c;
        }
    }
    return nullptr;
}

} // namespace

void Rigidbody::SetKinematic(bool isKinematic) {
    // Fetch the live velocity first, because Apply writes every field and an old `_settings` would
    // undo the speed gained by falling.
    _settings = settings();
    _settings.isKinematic = isKinematic;
    Apply();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _settings = settings();
    _settings.useGravity = useGravity;
    Apply();
}

glm::vec3 Rigidbody::velocity() const {
    return settings().velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    // No read-back here: the velocity it would fetch is replaced at once.
    _settings.velocity = velocity;
    Apply();
}

BodySettings Rigidbody::settings() const {
    if (_applied) {
        if (const Collider* c = FirstRegistered(node())) {
            if (auto body = c->service()->world().Body(c->id())) {
                return *body;
            }
        }
    }
    return _settings;
}

void Rigidbody::Apply() const {
    if (!_applied) {
        return;
    }
    for (const Collider* c : node().GetComponents<Collider>()) {
        if (c->registered()) {
            c->service()->world().SetBody(c->id(), _settings);
        }
    }
}

void Rigidbody::OnEnable() {
    // Must come before Apply, which returns early without it.
    _applied = true;
    Apply();
}

void Rigidbody::OnDisable() {
    // Keep the velocity gravity gave it, for when it is enabled again.
    _settings = settings();
    // Cleared only after settings() has run, since that reads the world only while this is set.
    _applied = false;
    for (const Collider* c : node().GetComponents<Collider>()) {
        if (c->registered()) {
            c->service()->world().RemoveBody(c->id());
        }
    }
}

} // namespace Fenwold
