/*
 * Keeps a collider component's settings and passes changes on to the physics world while it is
 * registered. Setters store the value first, then push it if there is a service; enabling and
 * disabling lead to registration and its end.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

namespace Fenwold {

// Settings only: the copy registers itself when it goes live.
Collider::Collider(const Collider& other)
    : Component(other), _isTrigger(other._isTrigger), _centre(other._centre) {}

void Collider::SetTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    if (_service) {
        _service->world().SetTrigger(_id, isTrigger);
    }
}

void Collider::SetCentre(const glm::vec3& centre) {
    _centre = centre;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Without a service nothing is pushed and the virtual LocalShape() isn't called, so
    // constructors can use SetCentre.
    if (_service) {
        _service->world().SetShape(_id, LocalShape());
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    return node().GetComponent<Rigidbody>();
}

std::optional<std::pair<glm::vec3, glm::vec3>> Collider::bounds() const {
    if (!_service) {
        return std::nullopt;
    }
    return _service->world().Bounds(_id);
}

void Collider::OnEnable() {
    if (PhysicsService* service = PhysicsService::Of(scene())) {
        service->Register(*this);
    }
}

void Collider::OnDisable() {
    if (_service) {
        _service->Unregister(*this);
    }
}

} // namespace Fenwold
