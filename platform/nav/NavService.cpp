/*
 * Connects a scene's agent components to the crowd walking on its navigation surface, and puts off
 * baking that surface until it is used. While a bake is pending, new agents go to a waiting list;
 * BakeNow runs the bake, reports its outcome and then moves the list into the crowd. The
 * accessors, Bake and Animate all go through BakeNow, so none of them works on a stale surface.
 * Animate steps the crowd first, then copies the results to the nodes.
 */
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

NavService::NavService(Scene& scene, NavMeshCache* cache) : _scene(scene), _cache(cache) {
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
    // Agents can outlive the service, so both lists clear their back pointers; waiting agents
    // already have an empty id.
    for (auto& [id, entry] : _entries) {
        entry.agent->_service = nullptr;
        entry.agent->_id = {};
    }
    for (const Waiting& waiting : _waiting) {
        waiting.agent->_service = nullptr;
    }
    _scene.services().Withdraw(*this);
}

NavService* NavService::Of(const Scene* scene) {
    return scene ? scene->services().Find<NavService>() : nullptr;
}

NavMesh& NavService::surface() {
    BakeNow();
    return _surface;
}

NavAgents& NavService::agents() {
    BakeNow();
    // Don't keep this reference across a bake: Replace destroys the crowd object and makes another
    // when it is empty.
    return *_agents;
}

NavBakeStatus NavService::Replace(const NavGeometry& geometry, const NavBuildSettings& settings) {
    if (_agents->Count() == 0) {
        _agents = std::make_unique<NavAgents>(_surface);
    }
    return _cache ? _surface.Load(*_cache->Bake(geometry, settings)) : _surface.Bake(geometry, settings);
}

NavBakeStatus NavService::Bake(const NavGeometry& geometry, const NavBuildSettings& settings) {
    // A bake still waiting is replaced by this one, which its agents join.
    _pending.reset();
    const NavBakeStatus status = Replace(geometry, settings);
    BakeNow();
    return status;
}

void NavService::BakeWhenNeeded(NavGeometry geometry, const NavBuildSettings& settings,
                                std::function<void(const NavBakeStatus&)> baked) {
    if (_cache) {
        // Baked meanwhile on a thread of its own; the need waits only for what is left.
        _cache->Prepare(geometry, settings);
    }
    // Must come after Prepare, which still reads the geometry moved from here. A bake already
    // pending is overwritten, and its callback never runs.
    _pending = PendingBake{std::move(geometry), settings, std::move(baked)};
    // Agents walking now must find the new ground at their next step, as after a bake.
    if (_agents->Count() > 0) {
        BakeNow();
        return;
    }
    _surface.Clear();
}

void NavService::BakeNow() {
    if (_pending) {
        // Taken out of _pending before it runs, so a callback that calls surface() or agents()
        // re-enters BakeNow without starting the same bake again.
        PendingBake pending = std::move(*_pending);
        _pending.reset();
        const NavBakeStatus status = Replace(pending.geometry, pending.settings);
        if (pending.baked) {
            pending.baked(status);
        }
    }
    // Joining may run a component's code; take the list first.
    std::vector<Waiting> waiting;
    waiting.swap(_waiting);
    for (const Waiting& w : waiting) {
        Join(*w.agent, w.position);
    }
}

void NavService::Join(NavMeshAgent& agent, glm::vec3 position) {
    const NavAgentId id = _agents->Add(position, agent._params);
    _entries[id.value] = Entry{&agent};
    agent._service = this;
    agent._id = id;
}

void NavService::Register(NavMeshAgent& agent) {
    assert(!agent.registered());
    if (_pending) {
        // A set service with an empty id marks an agent that is registered but not yet in the
        // crowd.
        agent._service = this;
        agent._id = {};
        _waiting.push_back({&agent, agent.node().position()});
        return;
    }
    Join(agent, agent.node().position());
}

void NavService::Unregister(NavMeshAgent& agent) {
    if (agent._service != this) {
        return;
    }
    // Waiting and joined agents both point to this service, so this search tells them apart; a
    // waiting one has no crowd id to remove.
    const auto waiting =
        std::find_if(_waiting.begin(), _waiting.end(), [&](const Waiting& w) { return w.agent == &agent; });
    if (waiting != _waiting.end()) {
        _waiting.erase(waiting);
    } else {
        _agents->Remove(agent._id);
        _entries.erase(agent._id.value);
    }
    agent._service = nullptr;
    agent._id = {};
}

void NavService::Animate(float dt) {
    // Nothing walks yet: the bake can wait on.
    if (_pending && _waiting.empty() && _agents->Count() == 0) {
        return;
    }
    BakeNow();
    _agents->Update(dt);
    for (auto& [value, entry] : _entries) {
        NavMeshAgent& agent = *entry.agent;
        // An agent off the mesh leaves its node where it is.
        if (agent.IsDestroyed() || !_agents->IsOnNavMesh(agent._id)) {
            continue;
        }
        Node& node = agent.node();
        node.SetPosition(_agents->Position(agent._id));
        // An agent standing still keeps its node's rotation: a speed of 0.00005 is under the
        // limit, 0.5 turns the node.
        if (agent.updateRotation && glm::length(_agents->Velocity(agent._id)) > 1e-4f) {
            node.SetRotation(Node::LookRotation(_agents->Forward(agent._id)));
        }
    }
}

} // namespace Fenwold
