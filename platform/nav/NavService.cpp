#include "platform/nav/NavService.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace Fenwold {

NavService::NavService(Scene& scene) : _scene(scene) {
    scene.services().Provide(*this);
    for (const auto& root : scene.roots()) {
        if (root->IsDestroyed()) {
            continue;
        }
        for (NavMeshAgent* agent : root->GetComponentsInChildren<NavMeshAgent>()) {
            if (agent->isActiveAndEnabled() && !agent->registered()) {
                Register(*agent);
            }
        }
    }
}

NavService::~NavService() {
    for (auto& [id, entry] : _entries) {
        entry.agent->_service = nullptr;
        entry.agent->_id = {};
    }
    _scene.services().Withdraw(*this);
}

NavService* NavService::Of(const Scene* scene) {
    return scene ? scene->services().Find<NavService>() : nullptr;
}

NavBakeStatus NavService::Bake(const NavGeometry& geometry, const NavBuildSettings& settings) {
    return _surface.Bake(geometry, settings);
}

void NavService::Register(NavMeshAgent& agent) {
    assert(!agent.registered());
    const NavAgentId id = _agents.Add(agent.node().position(), agent._params);
    _entries[id.value] = Entry{&agent};
    agent._service = this;
    agent._id = id;
}

void NavService::Unregister(NavMeshAgent& agent) {
    if (agent._service != this) {
        return;
    }
    _agents.Remove(agent._id);
    _entries.erase(agent._id.value);
    agent._service = nullptr;
    agent._id = {};
}

void NavService::Animate(float dt) {
    _agents.Update(dt);
    for (auto& [value, entry] : _entries) {
        NavMeshAgent& agent = *entry.agent;
        if (agent.IsDestroyed() || !_agents.IsOnNavMesh(agent._id)) {
            continue;
        }
        Node& node = agent.node();
        node.SetPosition(_agents.Position(agent._id));
        if (agent.updateRotation && glm::length(_agents.Velocity(agent._id)) > 1e-4f) {
            node.SetRotation(Node::LookRotation(_agents.Forward(agent._id)));
        }
    }
}

} // namespace Fenwold
