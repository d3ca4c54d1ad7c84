/*
 * Moves agents over the navigation mesh by splitting the work with a Detour crowd. Each agent owns
 * its path here, as a polygon corridor and the corners derived from it; Steer turns those into a
 * wanted velocity, the crowd applies avoidance, acceleration limits and contacts, and Update reads
 * the result back and moves the corridor along. Ids and agent records outlive the crowd, which is
 * rebuilt when the mesh version changes or its slots run out, so crowd slots must not be kept
 * across such calls. Nearly all public methods first go through Sync for that reason, and even a
 * const getter can trigger a rebuild.
 */
#include "platform/nav/NavAgents.h"

#include "platform/nav/NavMesh.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>

namespace Fenwold {

namespace {

constexpr int kInitialCapacity = 32;
// A corner closer than this (horizontally) counts as reached; steer to the next one.
constexpr float kCornerReached = 1e-3f;
// Below this speed the facing is left alone: a standing agent has no direction.
constexpr float kTurnMinSpeed = 1e-3f;

struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// Asserts on bad settings where asserts are compiled in, and otherwise makes them usable: a speed
// of -2, NaN or infinity becomes 0, and a height that is not positive and finite becomes 0.01.
NavAgentParams Clamped(NavAgentParams p) {
    assert(p.speed >= 0.0f && p.acceleration >= 0.0f && p.angularSpeed >= 0.0f);
    assert(p.stoppingDistance >= 0.0f && p.radius >= 0.0f && p.height > 0.0f);
    const auto nonNegative = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; };
    p.speed = nonNegative(p.speed);
    p.acceleration = nonNegative(p.acceleration);
    p.angularSpeed = nonNegative(p.angularSpeed);
    p.stoppingDistance = nonNegative(p.stoppingDistance);
    p.radius = nonNegative(p.radius);
    p.height = std::isfinite(p.height) && p.height > 0.0f ? p.height : 0.01f;
    return p;
}

glm::vec3 Vec(const float* v) {
    return {v[0], v[1], v[2]};
}

} // namespace

// Holds the agent records and the crowd they are mirrored into. An agent with a `crowdIndex` of 0
// or more occupies one slot of the current crowd, and `inCrowd` counts those slots.
struct NavAgents::Impl {
    struct Agent {
        NavAgentParams params;
        bool enabled = true;
        bool stopped = false;
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        // Slot in the crowd; -1 while disabled, off the mesh or without a mesh.
        int crowdIndex = -1;
        // A destination is wanted (kept while the agent is off the mesh or the mesh is
        // gone, so it plans again once it is back) ...
        bool wantsDestination = false;
        // The point as the caller gave it, so that a later plan places it on the mesh afresh;
        // `pathEnd` is where the current path really ends.
        glm::vec3 destination{0.0f};
        // ... and a path to it is being followed.
        bool hasPath = false;
        NavPathStatus status = NavPathStatus::Invalid;
        glm::vec3 pathEnd{0.0f};
        // The polygons from the agent to the end of its path.
        std::unique_ptr<dtPathCorridor> corridor;
        // The first entry is the start of the path, so steering and length sums begin at index 1.
        std::vector<glm::vec3> corners;
        float remaining = 0.0f;
    };

    explicit Impl(NavMesh& surface) : mesh(surface) { Rebuild(kInitialCapacity, false); }

    // The pointer stays valid while other agents are added or the crowd is rebuilt, since map
    // nodes do not move; only removing this agent ends it.
    Agent* Find(NavAgentId id) {
        auto it = agents.find(id.value);
        return it == agents.end() ? nullptr : &it->second;
    }

    // A live agent after catching up with the mesh; asserts on a stale id.
    Agent* Live(NavAgentId id) {
        Sync();
        Agent* agent = Find(id);
        assert(agent && "no live agent with this id");
        return agent;
    }

    // The crowd's polygon references die with the mesh they were made on.
    void Sync() {
        if (meshVersion != mesh.Version()) {
            Rebuild(capacity, false);
        }
    }

    // Makes room for one more agent, doubling when full: the 33rd agent in a crowd of 32 brings it
    // to 64. The mesh is the same, so paths survive. Call it after Sync and before the new agent
    // counts as enabled, because the rebuild attaches every enabled agent itself.
    void Grow() {
        if (crowd && inCrowd + 1 > capacity) {
            Rebuild(capacity * 2, true);
        }
    }

    // A new crowd on the current mesh with every enabled agent in it. With `sameMesh` the
    // agents keep their paths; otherwise they plan again.
    void Rebuild(int newCapacity, bool sameMesh) {
        // The slots die with the crowd, so the indices are simply cleared below instead of
        // detaching agents one by one.
        crowd.reset();
        inCrowd = 0;
        meshVersion = mesh.Version();
        int enabled = 0;
        for (auto& [id, agent] : agents) {
            agent.crowdIndex = -1;
            enabled += agent.enabled ? 1 : 0;
        }
        capacity = std::max(newCapacity, 1);
        // Agents enabled while there was no crowd did not make it grow. With 70 of them, a
        // capacity of 32 goes to 64 and then 128.
        while (capacity < enabled) {
            capacity *= 2;
        }
        if (mesh.IsBaked()) {
            crowd.reset(dtAllocCrowd());
            // Detour sizes its neighbour grid and placement search from this radius, so the floor
            // keeps it above zero for a mesh baked with radius 0.
            const float largest = std::max(mesh.Settings().agentRadius, 0.1f);
            if (crowd && crowd->init(capacity, largest, mesh.DetourMesh())) {
                // Profile 0 is the one CrowdParams selects. The sampler tries 7 directions on 2
                // rings and refines around the best result over 3 rounds.
                dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
                avoidance.velBias = 0.5f;
                avoidance.adaptiveDivs = 7;
                avoidance.adaptiveRings = 2;
                avoidance.adaptiveDepth = 3;
                crowd->setObstacleAvoidanceParams(0, &avoidance);
            } else {
                // Without a crowd, Attach below leaves the agents off the mesh and Update does
                // nothing.
                crowd.reset();
            }
        }
        for (auto& [id, agent] : agents) {
            if (agent.enabled) {
                Attach(agent, true, sameMesh);
            }
        }
    }

    // Puts an enabled agent into the crowd at its position placed on the mesh. Room in the
    // crowd must have been made (Grow). Returns false when it stays off the mesh.
    bool Attach(Agent& agent, bool keepVelocity, bool keepPath) {
        assert(agent.enabled && agent.crowdIndex < 0);
        glm::vec3 placed = agent.position;
        const dtPolyRef ref = crowd ? mesh.FindNearestPoly(agent.position, mesh.QueryExtents(), placed) : 0;
        const dtCrowdAgentParams params = CrowdParams(agent, agent.params.speed, agent.params.radius);
        const int index = ref ? crowd->addAgent(&placed.x, &params) : -1;
        if (index < 0) {
            assert(ref == 0 && "the crowd is full: Grow first");
            SetOffMesh(agent);
            return false;
        }
        ++inCrowd;
        agent.crowdIndex = index;
        dtCrowdAgent* member = crowd->getEditableAgent(index);
        // The crowd does its own placement when it adds an agent, so its position is taken over as
        // the true one.
        agent.position = Vec(member->npos);
        // A newly added crowd member stands still; handing over the old velocity lets a moving
        // agent go on through a rebuild without a halt.
        if (keepVelocity) {
            member->vel[0] = agent.velocity.x;
            member->vel[1] = agent.velocity.y;
            member->vel[2] = agent.velocity.z;
        } else {
            agent.velocity = glm::vec3(0.0f);
        }
        if (!agent.corridor) {
            agent.corridor = std::make_unique<dtPathCorridor>();
            agent.corridor->init(NavMesh::kMaxPathPolys);
        }
        // Polygon references stay usable only on the same mesh. In other cases the corridor
        // restarts as the single polygon under the agent, which must happen before Plan, as Plan
        // starts from the corridor's first polygon and position.
        if (!(keepPath && agent.hasPath)) {
            agent.corridor->reset(ref, &agent.position.x);
            agent.hasPath = false;
            // An agent that is back on the mesh but finds no way to its destination gives that
            // destination up.
            if (agent.wantsDestination && !Plan(agent, agent.destination)) {
                DropPath(agent);
            }
        }
        RefreshCorners(agent);
        return true;
    }

    // Only frees the slot. Path, corridor and velocity are left for the caller to handle.
    void Detach(Agent& agent) {
        if (agent.crowdIndex >= 0) {
            crowd->removeAgent(agent.crowdIndex);
            --inCrowd;
            agent.crowdIndex = -1;
        }
    }

    // Off the mesh the agent stands still with no path, but remembers its destination.
    void SetOffMesh(Agent& agent) {
        agent.crowdIndex = -1;
        agent.velocity = glm::vec3(0.0f);
        agent.hasPath = false;
        agent.status = NavPathStatus::Invalid;
        agent.corners.clear();
        agent.remaining = 0.0f;
    }

    // Replaces the agent's path with one from its corridor's position to the mesh point nearest
    // `destination`. Agent fields are written only after the search has succeeded, so on failure
    // the previous path stays in force.
    bool Plan(Agent& agent, glm::vec3 destination) {
        if (agent.crowdIndex < 0) {
            return false;
        }
        glm::vec3 end = destination;
        const dtPolyRef endRef = mesh.FindNearestPoly(destination, mesh.QueryExtents(), end);
        if (endRef == 0) {
            return false;
        }
        const glm::vec3 start = Vec(agent.corridor->getPos());
        glm::vec3 reached = end;
        const NavPathStatus status =
            mesh.FindCorridor(agent.corridor->getFirstPoly(), start, endRef, end, scratch, reached);
        if (status == NavPathStatus::Invalid) {
            return false;
        }
        // The corridor ends at `reached`, which can differ from `end` when the search gets only
        // part of the way. It copies the polygons, so all agents can share `scratch`.
        agent.corridor->setCorridor(&reached.x, scratch.data(), static_cast<int>(scratch.size()));
        agent.hasPath = true;
        agent.status = status;
        agent.pathEnd = reached;
        RefreshCorners(agent);
        return true;
    }

    // Forgets the path and the destination but leaves the velocity, so an agent in the crowd
    // brakes at its own acceleration instead of freezing.
    void DropPath(Agent& agent) {
        agent.wantsDestination = false;
        agent.hasPath = false;
        agent.status = NavPathStatus::Invalid;
        agent.corners.clear();
        agent.remaining = 0.0f;
        // The slot test comes first because an agent that was never on the mesh has no corridor
        // yet. The reset shrinks the corridor to the polygon underfoot, ready for the next Plan.
        if (agent.crowdIndex >= 0 && agent.corridor->getFirstPoly() != 0) {
            agent.corridor->reset(agent.corridor->getFirstPoly(), &agent.position.x);
        }
    }

    // Derives the corners and the remaining length from the corridor, so it must run after each
    // change to it. Corners (0,0,0), (3,0,4) and (3,0,10) give 5 + 6 = 11.
    void RefreshCorners(Agent& agent) {
        if (!agent.hasPath) {
            agent.corners.clear();
            agent.remaining = 0.0f;
            return;
        }
        const dtPathCorridor& corridor = *agent.corridor;
        mesh.StraightPath(Vec(corridor.getPos()), Vec(corridor.getTarget()), corridor.getPath(),
                          corridor.getPathCount(), agent.corners);
        float length = 0.0f;
        for (std::size_t i = 1; i < agent.corners.size(); ++i) {
            length += glm::distance(agent.corners[i - 1], agent.corners[i]);
        }
        agent.remaining = length;
    }

    // The velocity the agent wants: toward its next corner at full speed, slowing so that
    // braking at its acceleration ends exactly at the stopping distance.
    glm::vec3 Steer(const Agent& agent, float dt) const {
        if (!agent.hasPath || agent.stopped || agent.corners.size() < 2) {
            return glm::vec3(0.0f);
        }
        // Measured along the path and not straight to the target, so an agent on the other side of
        // a wall does not count as arrived.
        const float toGo = agent.remaining - agent.params.stoppingDistance;
        if (toGo <= kArrivalSlack) {
            return glm::vec3(0.0f);
        }
        // Takes the first corner that is not already underfoot, ignoring height, because the crowd
        // keeps agents on the surface. If no corner is further away than that, the direction and
        // so the velocity stay zero.
        glm::vec3 direction(0.0f);
        for (std::size_t i = 1; i < agent.corners.size(); ++i) {
            glm::vec3 toCorner = agent.corners[i] - agent.position;
            toCorner.y = 0.0f;
            const float length = glm::length(toCorner);
            if (length > kCornerReached) {
                direction = toCorner / length;
                break;
            }
        }
        // The fastest v from which this step (v dt) and then braking by a dt per step
        // (v^2 / 2a - v dt / 2) still end within toGo: v^2 + a dt v - 2 a toGo = 0.
        const float a = agent.params.acceleration;
        // With a = 8, dt = 0.02 and toGo = 0.25, the root is about 4.003, less 0.16 and halved
        // about 1.92 units per second. With a = 0 it yields 0.
        const float braking = (std::sqrt(a * dt * a * dt + 8.0f * a * toGo) - a * dt) * 0.5f;
        float speed = std::min(agent.params.speed, braking);
        // Keeps a single step from passing the end when acceleration is very high: a = 1000, dt =
        // 0.02 and toGo = 0.01 give a braking speed of about 0.95, which would cover 0.019, so it
        // is cut to 0.5. A dt of 0 must not divide.
        if (dt > 0.0f) {
            speed = std::min(speed, toGo / dt);
        }
        return direction * speed;
    }

    // `reach` is the largest radius around: an agent must see a big neighbour whose centre
    // lies beyond its own query range while the two bodies already touch.
    dtCrowdAgentParams CrowdParams(const Agent& agent, float maxSpeed, float reach) const {
        // The floor applies only to the query ranges below, so a tiny agent still looks around
        // itself; the body keeps its real radius.
        const float radius = std::max(agent.params.radius, 0.1f);
        dtCrowdAgentParams params{};
        params.radius = agent.params.radius;
        params.height = agent.params.height;
        params.maxAcceleration = agent.params.acceleration;
        params.maxSpeed = maxSpeed;
        // A radius of 0.5 gives 6. Next to a neighbour of radius 8 the second term wins with 0.5 +
        // 8 + 0.5 = 9.
        params.collisionQueryRange = std::max(radius * 12.0f, agent.params.radius + reach + 0.5f);
        params.pathOptimizationRange = radius * 30.0f;
        params.separationWeight = 0.0f;
        // Avoidance samples velocities up to maxSpeed; with nothing to reach there is none.
        params.updateFlags = agent.params.avoidOthers && maxSpeed > 0.0f ? DT_CROWD_OBSTACLE_AVOIDANCE : 0;
        params.obstacleAvoidanceType = 0;
        params.queryFilterType = 0;
        params.userData = nullptr;
        return params;
    }

    // Turns the facing toward the travel direction by at most `angularSpeed` times dt. Yaw is
    // measured from +z toward +x, and `heading.y` holds the z velocity.
    void Turn(Agent& agent, float dt) const {
        const glm::vec2 heading(agent.velocity.x, agent.velocity.z);
        if (glm::length(heading) <= kTurnMinSpeed) {
            return;
        }
        const float current = std::atan2(agent.forward.x, agent.forward.z);
        float delta = std::atan2(heading.x, heading.y) - current;
        constexpr float kPi = 3.14159265358979f;
        // Brings the difference into the half turn on either side, so the agent takes the short
        // way: from 170 to -170 degrees is -340, which becomes +20. At 120 degrees per second and
        // dt = 0.02 this step turns 2.4 of them.
        while (delta > kPi) {
            delta -= 2.0f * kPi;
        }
        while (delta < -kPi) {
            delta += 2.0f * kPi;
        }
        const float step = glm::radians(agent.params.angularSpeed) * dt;
        const float yaw = current + std::clamp(delta, -step, step);
        agent.forward = {std::sin(yaw), 0.0f, std::cos(yaw)};
    }

    // Runs in three stages: hand every wanted velocity to the crowd, step the crowd once, then
    // read every agent back. The stages stay apart because the crowd moves all agents together and
    // they react to each other.
    void Update(float dt) {
        Sync();
        if (!crowd) {
            return;
        }
        float reach = 0.0f;
        for (const auto& [id, agent] : agents) {
            if (agent.crowdIndex >= 0) {
                reach = std::max(reach, agent.params.radius);
            }
        }
        for (auto& [id, agent] : agents) {
            if (agent.crowdIndex < 0) {
                continue;
            }
            const glm::vec3 wanted = Steer(agent, dt);
            // The wanted speed doubles as the maximum speed, so avoidance cannot pick a velocity
            // faster than the braking curve allows near the destination.
            const dtCrowdAgentParams params = CrowdParams(agent, glm::length(wanted), reach);
            crowd->updateAgentParameters(agent.crowdIndex, &params);
            // The crowd receives a velocity and no target, so it plans no path of its own; the
            // corridor kept here is the one that counts.
            crowd->requestMoveVelocity(agent.crowdIndex, &wanted.x);
        }
        crowd->update(dt, nullptr);
        dtNavMeshQuery* query = mesh.DetourQuery();
        for (auto& [id, agent] : agents) {
            if (agent.crowdIndex < 0) {
                continue;
            }
            const dtCrowdAgent* member = crowd->getAgent(agent.crowdIndex);
            const glm::vec3 moved = Vec(member->npos);
            agent.velocity = Vec(member->vel);
            // An idle agent can still be pushed. Its corridor follows it, so that a later Plan
            // starts from the polygon it really stands on.
            if (!agent.hasPath) {
                agent.corridor->reset(member->corridor.getFirstPoly(), &moved.x);
            } else if (!agent.corridor->movePosition(&moved.x, query, &mesh.Filter()) ||
                       glm::distance(Vec(agent.corridor->getPos()), moved) > kCornerReached) {
                // Lost track of the polygons under the agent (pushed further than the
                // corridor could follow): plan afresh from where it is.
                agent.corridor->reset(member->corridor.getFirstPoly(), &moved.x);
                // Set before planning because DropPath resets the corridor at this position if the
                // plan fails.
                agent.position = moved;
                if (!Plan(agent, agent.destination)) {
                    DropPath(agent);
                }
            }
            agent.position = moved;
            Turn(agent, dt);
            // Comes after the corridor has moved, so the corners and remaining distance that
            // callers read match the new position.
            RefreshCorners(agent);
        }
    }

    // Held by reference, so the mesh must outlive the agents.
    NavMesh& mesh;
    // Ordered by id: agents are always visited oldest first.
    std::map<std::uint32_t, Agent> agents;
    // Starts at 1, as 0 is the id that names no agent.
    std::uint32_t nextId = 1;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    int capacity = kInitialCapacity;
    int inCrowd = 0;
    std::uint32_t meshVersion = 0;
    std::vector<dtPolyRef> scratch;
};

namespace {

// Static fallbacks for the getters that return references, which would dangle if they referred to
// a local.
const NavAgentParams kNoParams{};
const std::vector<glm::vec3> kNoCorners{};

} // namespace

NavAgents::NavAgents(NavMesh& surface) : _impl(std::make_unique<Impl>(surface)) {}

NavAgents::~NavAgents() = default;

// Returns a valid id even when no mesh is near the position. Such an agent stays registered off
// the mesh, and a later rebuild or Warp tries to place it again.
NavAgentId NavAgents::Add(glm::vec3 position, const NavAgentParams& params) {
    _impl->Sync();
    // Must come before the record is created: new agents start enabled, so a rebuild after that
    // would attach this one and the Attach below would do it a second time.
    _impl->Grow();
    const std::uint32_t id = _impl->nextId++;
    Impl::Agent& agent = _impl->agents[id];
    agent.params = Clamped(params);
    agent.position = position;
    _impl->Attach(agent, false, false);
    return NavAgentId{id};
}

bool NavAgents::Remove(NavAgentId id) {
    _impl->Sync();
    Impl::Agent* agent = _impl->Find(id);
    if (!agent) {
        return false;
    }
    _impl->Detach(*agent);
    _impl->agents.erase(id.value);
    return true;
}

bool NavAgents::Contains(NavAgentId id) const {
    return _impl->Find(id) != nullptr;
}

std::size_t NavAgents::Count() const {
    return _impl->agents.size();
}

void NavAgents::Update(float dt) {
    assert(dt >= 0.0f);
    // A NaN, infinite or negative dt counts as 0, so a bad frame length cannot spread into
    // positions.
    _impl->Update(std::isfinite(dt) ? std::max(dt, 0.0f) : 0.0f);
}

// The reference stays valid until the agent is removed, and its contents change with SetParams.
const NavAgentParams& NavAgents::Params(NavAgentId id) const {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return kNoParams;
    }
    return agent->params;
}

void NavAgents::SetParams(NavAgentId id, const NavAgentParams& params) {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return;
    }
    agent->params = Clamped(params);
    if (agent->crowdIndex >= 0) {
        const dtCrowdAgentParams crowdParams =
            _impl->CrowdParams(*agent, agent->params.speed, agent->params.radius);
        _impl->crowd->updateAgentParameters(agent->crowdIndex, &crowdParams);
    }
}

void NavAgents::SetEnabled(NavAgentId id, bool enabled) {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return;
    }
    // Enabling an agent that is already enabled must not drop its path.
    if (agent->enabled == enabled) {
        return;
    }
    if (!enabled) {
        // Detached first, so DropPath sees no slot and leaves the corridor alone; Attach resets it
        // when the agent comes back.
        _impl->Detach(*agent);
        _impl->DropPath(*agent);
        agent->velocity = glm::vec3(0.0f);
        agent->enabled = false;
        return;
    }
    // Comes before `enabled` is set, because a rebuild attaches all enabled agents and this one
    // would then be attached twice.
    _impl->Grow();
    agent->enabled = true;
    _impl->DropPath(*agent);
    _impl->Attach(*agent, false, false);
}

bool NavAgents::IsEnabled(NavAgentId id) const {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return false;
    }
    return agent->enabled;
}

void NavAgents::SetStopped(NavAgentId id, bool stopped) {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return;
    }
    // The path stays. Steer asks for zero velocity while the flag is set, so the agent brakes, and
    // clearing it resumes the same path.
    agent->stopped = stopped;
}

bool NavAgents::IsStopped(NavAgentId id) const {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return false;
    }
    return agent->stopped;
}

bool NavAgents::SetDestination(NavAgentId id, glm::vec3 destination) {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return false;
    }
    // A failed plan leaves both the old path and the old destination in place, so the agent keeps
    // going where it was going.
    if (!agent->enabled || !_impl->Plan(*agent, destination)) {
        return false;
    }
    agent->wantsDestination = true;
    agent->destination = destination;
    return true;
}

glm::vec3 NavAgents::Destination(NavAgentId id) const {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return glm::vec3(0.0f);
    }
    // Gives the end of the path, which can lie short of or beside the requested point, or the
    // agent's own position when it has no path.
    return agent->hasPath ? agent->pathEnd : agent->position;
}

void NavAgents::ResetPath(NavAgentId id) {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return;
    }
    _impl->DropPath(*agent);
}

bool NavAgents::HasPath(NavAgentId id) const {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return false;
    }
    return agent->hasPath;
}

bool NavAgents::PathPending(NavAgentId id) const {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return false;
    }
    // Planning happens inside the call that asks for it, so there is no state in which a path is
    // still being computed.
    return false;
}

NavPathStatus NavAgents::PathStatus(NavAgentId id) const {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return NavPathStatus::Invalid;
    }
    return agent->hasPath ? agent->status : NavPathStatus::Invalid;
}

float NavAgents::RemainingDistance(NavAgentId id) const {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return 0.0f;
    }
    return agent->remaining;
}

const std::vector<glm::vec3>& NavAgents::Corners(NavAgentId id) const {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return kNoCorners;
    }
    return agent->corners;
}

NavPath NavAgents::CalculatePath(NavAgentId id, glm::vec3 target) const {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return NavPath{};
    }
    // Only queries the mesh from where the agent stands; the path it is following is not touched.
    return _impl->mesh.CalculatePath(agent->position, target);
}

bool NavAgents::Warp(NavAgentId id, glm::vec3 position) {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return false;
    }
    // Set before Attach, which places the agent from this field. The destination is kept, so
    // Attach plans to it again from the new place.
    agent->position = position;
    agent->velocity = glm::vec3(0.0f);
    if (!agent->enabled) {
        // A disabled agent takes no slot; the lookup writes the nearest mesh point into its
        // position and reports whether there was one.
        return _impl->mesh.FindNearestPoly(position, _impl->mesh.QueryExtents(), agent->position) != 0;
    }
    _impl->Detach(*agent);
    return _impl->Attach(*agent, false, false);
}

glm::vec3 NavAgents::Position(NavAgentId id) const {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return glm::vec3(0.0f);
    }
    return agent->position;
}

glm::vec3 NavAgents::Velocity(NavAgentId id) const {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return glm::vec3(0.0f);
    }
    return agent->velocity;
}

glm::vec3 NavAgents::Forward(NavAgentId id) const {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return glm::vec3(0.0f, 0.0f, 1.0f);
    }
    return agent->forward;
}

void NavAgents::SetForward(NavAgentId id, glm::vec3 forward) {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return;
    }
    // Only the horizontal part counts: (3, 9, 4) becomes (0.6, 0, 0.8). A vector pointing straight
    // up, or one that is not finite, leaves the facing as it was.
    const glm::vec3 flat(forward.x, 0.0f, forward.z);
    const float length = glm::length(flat);
    if (length > 1e-6f && std::isfinite(length)) {
        agent->forward = flat / length;
    }
}

bool NavAgents::IsOnNavMesh(NavAgentId id) const {
    Impl::Agent* agent = _impl->Live(id);
    if (!agent) {
        return false;
    }
    // Holding a slot is what being on the mesh means here, so a disabled agent answers false
    // wherever it stands.
    return agent->crowdIndex >= 0;
}

} // namespace Fenwold
