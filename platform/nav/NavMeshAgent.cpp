/*
 * Passes a node's walking calls on to its scene's crowd, and gives fallback answers while the
 * component is in none. Calls that need the crowd go through Joined() first, since it may run a
 * delayed bake and only then is _id good to use; even a getter such as hasPath() can therefore be
 * costly. _service and _id are read here but not assigned, which is left to the friend NavService.
 * Only the settings stay with the component.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/nav/NavService.h"
#include "platform/scene/Node.h"

namespace Fenwold {

// Settings only: the copy joins a crowd when it goes live.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : ComponentOf(other), updateRotation(other.updateRotation), _params(other._params) {}

NavAgents* NavMeshAgent::Joined() const {
    // A bake put off until now runs here, and gives this agent its id in the crowd.
    return _service ? &_service->agents() : nullptr;
}

void NavMeshAgent::SetParams(const NavAgentParams& params) {
    // Stored before Joined(), which may add the agent to the crowd: the new settings are then
    // already in place. Without a crowd they simply wait here.
    _params = params;
    if (NavAgents* agents = Joined()) {
        agents->SetParams(_id, params);
        // Read back so that _params holds what the crowd kept, should it differ from what was
        // asked.
        _params = agents->Params(_id);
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
    NavAgents* agents = Joined();
    return agents && agents->SetDestination(_id, destination);
}

glm::vec3 NavMeshAgent::destination() const {
    const NavAgents* agents = Joined();
    return agents ? agents->Destination(_id) : node().position();
}

bool NavMeshAgent::hasPath() const {
    const NavAgents* agents = Joined();
    return agents && agents->HasPath(_id);
}

NavPathStatus NavMeshAgent::pathStatus() const {
    const NavAgents* agents = Joined();
    return agents ? agents->PathStatus(_id) : NavPathStatus::Invalid;
}

float NavMeshAgent::remainingDistance() const {
    const NavAgents* agents = Joined();
    // 0 also stands for no crowd, so this value alone does not tell that the agent has arrived.
    return agents ? agents->RemainingDistance(_id) : 0.0f;
}

void NavMeshAgent::ResetPath() {
    if (NavAgents* agents = Joined()) {
        agents->ResetPath(_id);
    }
}

NavPath NavMeshAgent::CalculatePath(const glm::vec3& target) const {
    const NavAgents* agents = Joined();
    return agents ? agents->CalculatePath(_id, target) : NavPath{};
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavAgents* agents = Joined();
    if (!agents) {
        node().SetPosition(position);
        return false;
    }
    const bool onMesh = agents->Warp(_id, position);
    // On the mesh the node takes the agent's own position, which may differ from the one asked
    // for.
    node().SetPosition(onMesh ? agents->Position(_id) : position);
    return onMesh;
}

bool NavMeshAgent::isOnNavMesh() const {
    const NavAgents* agents = Joined();
    return agents && agents->IsOnNavMesh(_id);
}

bool NavMeshAgent::isStopped() const {
    const NavAgents* agents = Joined();
    return agents && agents->IsStopped(_id);
}

void NavMeshAgent::SetStopped(bool stopped) {
    if (NavAgents* agents = Joined()) {
        agents->SetStopped(_id, stopped);
    }
}

glm::vec3 NavMeshAgent::velocity() const {
    const NavAgents* agents = Joined();
    return agents ? agents->Velocity(_id) : glm::vec3(0.0f);
}

void NavMeshAgent::OnEnable() {
    if (NavService* service = NavService::Of(scene())) {
        service->Register(*this);
    }
}

void NavMeshAgent::OnDisable() {
    // Goes to _service directly: Joined() could run a delayed bake just to let the agent leave.
    if (_service) {
        _service->Unregister(*this);
    }
}

} // namespace Fenwold
