#pragma once

#include "platform/loop/LoopService.h"
#include "platform/nav/NavAgents.h"
#include "platform/nav/NavBakeStatus.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

#include <cstdint>
#include <map>

namespace Fenwold {

class NavMeshAgent;
class Scene;

// The navigation of one scene: its NavMesh surface and the NavAgents walking on it,
// moved by the frame loop. NavMeshAgent components find it in their scene's services
// through Of(scene).
//
//     NavService navigation(scene);
//     loop.AddService(&navigation);
//     navigation.Bake(geometry);   // when the level is built
//
// Animate(dt), after the frame's delayed calls: moves every enabled agent by the frame's
// game time, then puts each agent's node at its agent's position and, when it walked and
// the component's updateRotation is set, turns the node to the agent's facing.
// One service per scene; it must outlive its FrameLoop registration. Main thread only.
class NavService : public LoopService {
public:
    // Registers for `scene` (which must have no service yet) and takes in the agents
    // already live and enabled there.
    explicit NavService(Scene& scene);
    ~NavService() override;
    NavService(const NavService&) = delete;
    NavService& operator=(const NavService&) = delete;

    // The service `scene` holds, or nullptr.
    static NavService* Of(const Scene* scene);

    NavMesh& surface() { return _surface; }
    NavAgents& agents() { return _agents; }
    // Replaces the surface (see NavMesh::Bake); the agents are placed on the new mesh at
    // their next update.
    NavBakeStatus Bake(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    // Agent components registered.
    std::size_t AgentCount() const { return _entries.size(); }

    void Animate(float dt) override;

private:
    friend class NavMeshAgent;

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);

    struct Entry {
        // Valid while the entry exists: an agent leaves through Unregister before it goes.
        NavMeshAgent* agent = nullptr;
    };

    Scene& _scene;
    NavMesh _surface;
    NavAgents _agents{_surface};
    std::map<std::uint32_t, Entry> _entries;
};

} // namespace Fenwold
