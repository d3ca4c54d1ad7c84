#pragma once

#include "platform/loop/LoopService.h"
#include "platform/nav/NavAgents.h"
#include "platform/nav/NavBakeStatus.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Fenwold {

class NavMeshAgent;
class Scene;

// The navigation of one scene: its NavMesh surface and the NavAgents walking on it,
// moved by the frame loop. NavMeshAgent components find it in their scene's services
// through Of(scene).
//
//     NavService navigation(scene, &cache);   // the cache outlives scene reloads
//     loop.AddService(&navigation);
//     navigation.BakeWhenNeeded(geometry);    // when the level is built
//
// Bakes go through the cache when there is one: the same geometry and settings are baked
// once and then loaded, which costs next to nothing. BakeWhenNeeded puts the bake off
// until something needs the surface: an agent component with a question or an order
// (agents()), the frame's move of registered agents, or surface(). Agent components that
// go live before it wait, unplaced, and join the crowd in the order they came when the
// bake runs, exactly as they would have joined it at once; one that goes out before that
// never costs a bake. A scene that never walks never bakes.
//
// Animate(dt), after the frame's delayed calls: moves every enabled agent by the frame's
// game time, then puts each agent's node at its agent's position and, when it walked and
// the component's updateRotation is set, turns the node to the agent's facing.
// One service per scene; it must outlive its FrameLoop registration. Main thread only.
class NavService : public LoopService {
public:
    // Registers for `scene` (which must have no service yet) and takes in the agents
    // already live and enabled there.
    explicit NavService(Scene& scene, NavMeshCache* cache = nullptr);
    ~NavService() override;
    NavService(const NavService&) = delete;
    NavService& operator=(const NavService&) = delete;

    // The service `scene` holds, or nullptr.
    static NavService* Of(const Scene* scene);

    // The surface and the agents, after running a bake put off until now.
    NavMesh& surface();
    NavAgents& agents();
    // Replaces the surface now (see NavMesh::Bake), from the cache when it holds the same
    // bake; the agents are placed on the new mesh at their next update.
    NavBakeStatus Bake(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    // Replaces the surface with this bake when it is first needed (see above): the old
    // surface goes at once. `baked` hears the outcome then. With agents already in the
    // crowd, the surface is needed now and the bake runs at once.
    void BakeWhenNeeded(NavGeometry geometry, const NavBuildSettings& settings = {},
                        std::function<void(const NavBakeStatus&)> baked = {});
    // Whether a bake waits for its surface to be needed.
    bool bakePending() const { return _pending.has_value(); }
    // Agent components registered, waiting ones included.
    std::size_t AgentCount() const { return _entries.size() + _waiting.size(); }
    // Agents in the crowd (NavAgents::Count), without running a pending bake.
    std::size_t CrowdCount() const { return _agents->Count(); }

    void Animate(float dt) override;

private:
    friend class NavMeshAgent;

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);

    struct Entry {
        // Valid while the entry exists: an agent leaves through Unregister before it goes.
        NavMeshAgent* agent = nullptr;
    };

    struct PendingBake {
        NavGeometry geometry;
        NavBuildSettings settings;
        std::function<void(const NavBakeStatus&)> baked;
    };

    // Runs the pending bake, if any, and lets the waiting agents into the crowd.
    void BakeNow();
    NavBakeStatus Replace(const NavGeometry& geometry, const NavBuildSettings& settings);
    void Join(NavMeshAgent& agent, glm::vec3 position);

    Scene& _scene;
    NavMeshCache* _cache = nullptr;
    NavMesh _surface;
    // Made afresh when a bake finds it empty, so a reloaded scene walks as a new one does.
    std::unique_ptr<NavAgents> _agents = std::make_unique<NavAgents>(_surface);
    std::map<std::uint32_t, Entry> _entries;
    std::optional<PendingBake> _pending;
    // Registered while the bake was pending, in the order they came, each with the
    // position it had then (where it would have joined the crowd).
    struct Waiting {
        NavMeshAgent* agent = nullptr;
        glm::vec3 position{0.0f};
    };
    std::vector<Waiting> _waiting;
};

} // namespace Fenwold
