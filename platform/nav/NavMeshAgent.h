#pragma once

#include "platform/nav/NavAgentId.h"
#include "platform/nav/NavAgentParams.h"
#include "platform/nav/NavPath.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace Fenwold {

class NavAgents;
class NavService;

// A node that walks the scene's navigation mesh (the NavService of its scene).
//
// - In the crowd while the component is live and enabled: enabling puts an agent at the
//   node's position (placed on the mesh), standing still and without a path; disabling,
//   deactivating the node or destroying the component takes it out (the path is dropped).
// - While in the crowd the node is moved by the agent (NavService::Animate): move it with
//   Warp, since a position set on the node directly is overwritten at the next update.
// - Out of the crowd, or in a scene without a NavService: SetDestination and Warp's
//   placement report false, hasPath is false, paths are Invalid; Warp still moves the node.
//
// See NavAgents for the meaning of each call. A copy carries the settings only.
class NavMeshAgent : public ComponentOf<NavMeshAgent> {
public:
    NavMeshAgent() = default;
    explicit NavMeshAgent(const NavAgentParams& params) : _params(params) {}
    NavMeshAgent(const NavMeshAgent& other);

    // Turn the node to the agent's facing while it walks.
    bool updateRotation = true;

    const NavAgentParams& params() const { return _params; }
    void SetParams(const NavAgentParams& params);
    float speed() const { return _params.speed; }
    float radius() const { return _params.radius; }
    void SetSpeed(float speed);
    void SetRadius(float radius);

    // True while in a crowd (or waiting to join it: see NavService::BakeWhenNeeded).
    bool registered() const { return _service != nullptr; }
    // The agent's id in the crowd; asking joins a waiting agent.
    NavAgentId id() const {
        Joined();
        return _id;
    }

    // Plans a path to `destination` and walks it from the next update.
    bool SetDestination(const glm::vec3& destination);
    // Where the current path ends; the node's position without a path.
    glm::vec3 destination() const;
    bool hasPath() const;
    bool pathPending() const { return false; }
    NavPathStatus pathStatus() const;
    float remainingDistance() const;
    void ResetPath();
    // A path from the node's position to `target`; the agent's own path is not changed.
    NavPath CalculatePath(const glm::vec3& target) const;
    // Moves the node (and the agent) to `position` at once; true when it is on the mesh.
    bool Warp(const glm::vec3& position);
    bool isOnNavMesh() const;
    bool isStopped() const;
    void SetStopped(bool stopped);
    glm::vec3 velocity() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavService;

    // The service's agents once this one is among them, or nullptr out of a crowd.
    NavAgents* Joined() const;

    NavAgentParams _params;
    NavService* _service = nullptr;
    NavAgentId _id;
};

} // namespace Fenwold
