#pragma once

#include "platform/nav/NavAgentId.h"
#include "platform/nav/NavAgentParams.h"
#include "platform/nav/NavPath.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace Fenwold {

class NavMesh;

// The agents walking on one NavMesh: each follows its own path and steers around and
// pushes apart from the other enabled agents (a Detour crowd does the local steering).
// It knows nothing of scene nodes; the owner copies Position() to its node after Update.
//
//     NavAgents agents(surface);
//     NavAgentId id = agents.Add(spawnPoint, params);
//     agents.SetDestination(id, target);  // the path is ready at once
//     agents.Update(dt);                  // once per frame: moves every enabled agent
//
// Paths are computed at the call (PathPending is always false). Agents are moved in id
// order and the same calls with the same inputs give the same positions, bit for bit.
//
// Edges:
// - No mesh (never baked, cleared, or the last bake failed): agents keep their position
//   and stand still, SetDestination returns false, HasPath is false.
// - A position is placed on the mesh when it is set (Add, Warp, enabling): it moves to the
//   nearest polygon within the mesh's QueryExtents. An agent with no polygon there is off
//   the mesh: it keeps the position as given, does not move and has no path, until it is
//   warped onto the mesh or a bake puts ground under it.
// - A destination with no polygon within QueryExtents is refused (false; the current path
//   is kept). A destination on ground the agent cannot reach is accepted: the agent walks
//   to the reachable point nearest to it and PathStatus is Partial.
// - Re-bake: at the first call after the surface changed, every enabled agent is placed on
//   the new mesh, keeps its velocity, and plans again toward its destination; one whose
//   destination is now off the mesh drops its path.
// - A disabled agent neither moves nor blocks others; disabling drops the path.
//
// Calls that take an id assert that it names a live agent, except Remove and Contains,
// which accept stale ids; in a release build the others then do nothing and the getters
// return defaults. The NavMesh must outlive this object. Main thread only.
class NavAgents {
public:
    explicit NavAgents(NavMesh& surface);
    ~NavAgents();
    NavAgents(const NavAgents&) = delete;
    NavAgents& operator=(const NavAgents&) = delete;

    /// @name Agents
    /// @{

    // A new, enabled agent at `position` (placed on the mesh), standing still, no path.
    NavAgentId Add(glm::vec3 position, const NavAgentParams& params = {});
    // Returns false when `id` names no live agent.
    bool Remove(NavAgentId id);
    bool Contains(NavAgentId id) const;
    std::size_t Count() const;

    // Moves every enabled agent on the mesh by `dt` seconds (>= 0): follow the path,
    // brake to arrive within the stopping distance, keep off other agents.
    void Update(float dt);

    /// @}
    /// @name Settings
    /// @{

    const NavAgentParams& Params(NavAgentId id) const;
    // Takes effect at once; values out of range are clamped to it.
    void SetParams(NavAgentId id, const NavAgentParams& params);

    // Enabling places the agent on the mesh at its position, standing still and without a
    // path. Disabling takes it out of the crowd: it stays where it is, drops its path and
    // its velocity, and other agents walk through its place.
    void SetEnabled(NavAgentId id, bool enabled);
    bool IsEnabled(NavAgentId id) const;

    // A stopped agent keeps its path but brakes to a halt (and still blocks others);
    // clearing the flag walks on along the path.
    void SetStopped(NavAgentId id, bool stopped);
    bool IsStopped(NavAgentId id) const;

    /// @}
    /// @name Paths
    /// @{

    // Plans a path from the agent's position to `destination` and follows it from the next
    // Update. Returns false (and keeps the current path) when there is no mesh, the agent is
    // disabled or off the mesh, or the destination has no polygon within QueryExtents; true
    // for a Complete or Partial path. Calling it every frame with a moving target is fine.
    bool SetDestination(NavAgentId id, glm::vec3 destination);
    // Where the current path ends (on the mesh; the point nearest the destination when
    // Partial). The agent's position when it has no path.
    glm::vec3 Destination(NavAgentId id) const;
    // Drops the path; the agent brakes to a halt at its acceleration.
    void ResetPath(NavAgentId id);

    // True from a successful SetDestination until ResetPath, disabling, or losing the
    // mesh; still true after arriving.
    bool HasPath(NavAgentId id) const;
    // Always false: paths are computed at the call.
    bool PathPending(NavAgentId id) const;
    // Complete or Partial while HasPath; Invalid otherwise.
    NavPathStatus PathStatus(NavAgentId id) const;
    // Length of the rest of the path along its corners; 0 without a path. At most the
    // stopping distance (plus a hundredth of a unit) once the agent has arrived.
    float RemainingDistance(NavAgentId id) const;
    // The rest of the path: the agent's position, then the corners still ahead. Empty
    // without a path.
    const std::vector<glm::vec3>& Corners(NavAgentId id) const;
    // A path from the agent's position to `target`, as NavMesh::CalculatePath; the agent's
    // own path is not changed.
    NavPath CalculatePath(NavAgentId id, glm::vec3 target) const;

    /// @}
    /// @name Placement
    /// @{

    // Moves the agent to `position` at once (placed on the mesh) and clears its velocity;
    // an agent with a destination plans again from there. Returns true when the new
    // position is on the mesh. Works on disabled agents too (placement only).
    bool Warp(NavAgentId id, glm::vec3 position);
    glm::vec3 Position(NavAgentId id) const;
    // The agent's own velocity in the last Update, world units per second (pushes from
    // other agents come on top); zero when disabled or off the mesh.
    glm::vec3 Velocity(NavAgentId id) const;
    // Horizontal unit facing, turned toward the direction of travel at the angular speed.
    // Starts as +z.
    glm::vec3 Forward(NavAgentId id) const;
    // Sets the facing at once (its horizontal part; a vertical or zero one is ignored).
    void SetForward(NavAgentId id, glm::vec3 forward);
    // True when the agent is enabled, there is a mesh and its position is on it.
    bool IsOnNavMesh(NavAgentId id) const;

    /// @}

    // An agent counts as arrived this close beyond its stopping distance.
    static constexpr float kArrivalSlack = 0.01f;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Fenwold
