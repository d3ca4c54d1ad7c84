#include "platform/nav/NavMeshAgent.h"

#include "platform/nav/NavService.h"
#include "platform/scene/Node.h"

namespace Fenwold {

// Settings only: the copy joins a crowd when it goes live.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : ComponentOf(other), updateRotation(other.updateRotation), _params(other._params) {}

void NavMeshAgent::SetParams(const NavAgentParams& params) {
    _params = params;
    if (_service) {
        _service->agents().SetParams(_id, params);
        _params = _service->agents().Params(_id);
    }
}

void NavMeshAgent::SetSpeed(float speed) {
    NavAgentParams params = _params;
    params.speed = speed;
    SetParams(params);
}

void NavMeshAgent::SetRadius(float radius) {
    NavAgentParams params = _params;
    params.radius = radius;
    SetParams(params);
}

bool NavMeshAgent::SetDestination(const glm::vec3& destination) {
    return _service && _service->agents().SetDestination(_id, destination);
}

glm::vec3 NavMeshAgent::destination() const {
    return _service ? _service->agents().Destination(_id) : node().position();
}

bool NavMeshAgent::hasPath() const {
    return _service && _service->agents().HasPath(_id);
}

NavPathStatus NavMeshAgent::pathStatus() const {
    return _service ? _service->agents().PathStatus(_id) : NavPathStatus::Invalid;
}

float NavMeshAgent::remainingDistance() const {
    return _service ? _service->agents().RemainingDistance(_id) : 0.0f;
}

void NavMeshAgent::ResetPath() {
    if (_service) {
        _service->agents().ResetPath(_id);
    }
}

NavPath NavMeshAgent::CalculatePath(const glm::vec3& target) const {
    return _service ? _service->agents().CalculatePath(_id, target) : NavPath{};
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!_service) {
        node().SetPosition(position);
        return false;
    }
    const bool onMesh = _service->agents().Warp(_id, position);
    node().SetPosition(onMesh ? _service->agents().Position(_id) : position);
    return onMesh;
}

bool NavMeshAgent::isOnNavMesh() const {
    return _service && _service->agents().IsOnNavMesh(_id);
}

bool NavMeshAgent::isStopped() const {
    return _service && _service->agents().IsStopped(_id);
}

void NavMeshAgent::SetStopped(bool stopped) {
    if (_service) {
        _service->agents().SetStopped(_id, stopped);
    }
}

glm::vec3 NavMeshAgent::velocity() const {
    return _service ? _service->agents().Velocity(_id) : glm::vec3(0.0f);
}

void NavMeshAgent::OnEnable() {
    if (NavService* service = NavService::Of(scene())) {
        service->Register(*this);
    }
}

void NavMeshAgent::OnDisable() {
    if (_service) {
        _service->Unregister(*this);
    }
}

} // namespace Fenwold
