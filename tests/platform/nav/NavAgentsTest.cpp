/*
 * Checks that agents set on a baked navigation mesh walk, brake, turn, make way for each other and
 * refuse orders they cannot carry out. The fixture joins a mesh to a set of agents that refers to
 * it, so the mesh must be baked before an agent is asked to walk, and a later bake reaches agents
 * already under way. Tests give an agent a destination, step time in fixed slices of 1/60 s and
 * read back position, velocity and path state. Tests that go through several cases in a loop build
 * their own pair, so nothing carries over from one turn to the next.
 */
#include "platform/nav/NavAgents.h"
#include "platform/nav/NavMesh.h"

#include "tests/platform/nav/NavTestWorlds.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Fenwold {
namespace {

using NavTestWorlds::World;

constexpr float kDt = 1.0f / 60.0f;

// Distance in the x-z plane. Height is left out, so a gap between the baked surface and the point
// asked for does not count.
float Horizontal(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// A baked surface with its agents.
class NavAgentsTest : public testing::Test {
protected:
    void Bake(World world) {
        const NavBakeStatus status = surface.Bake(NavTestWorlds::Build(world));
        ASSERT_TRUE(status) << status.message;
    }
    void SetUp() override { Bake(World::Flat); }

    // Runs `seconds` of updates; `each` is called after every one.
    void Run(float seconds, const std::function<void()>& each = {}) {
        // The added half rounds to the nearest whole step: 0.5 s gives 30 steps and 1 s gives 60,
        // where plain truncation could lose one to float error.
        for (int i = 0, steps = static_cast<int>(seconds / kDt + 0.5f); i < steps; ++i) {
            agents.Update(kDt);
            if (each) {
                each();
            }
        }
    }

    NavMesh surface;
    // Built on `surface`, so it must be declared after it: members are built in this order and
    // destroyed in the reverse.
    NavAgents agents{surface};
};

// --- Walking and arriving -------------------------------------------------------------

struct ArrivalCase {
    std::string name;
    World world = World::Flat;
    NavAgentParams params;
    glm::vec3 start{0.0f};
    glm::vec3 destination{0.0f};
};

void PrintTo(const ArrivalCase& c, std::ostream* out) {
    *out << c.name;
}

class NavAgentsArrival : public NavAgentsTest, public testing::WithParamInterface<ArrivalCase> {};

TEST_P(NavAgentsArrival, WalksWithinSpeedAndAccelerationAndStopsAtTheStoppingDistance) {
    const ArrivalCase& c = GetParam();
    Bake(c.world);
    const NavAgentId id = agents.Add(c.start, c.params);
    ASSERT_TRUE(agents.SetDestination(id, c.destination));
    // The path is already worked out when SetDestination returns, which is why its length can be
    // read before the first Update.
    EXPECT_FALSE(agents.PathPending(id));
    const float pathLength = agents.RemainingDistance(id);
    EXPECT_GT(pathLength, 0.0f);

    glm::vec3 last = agents.Position(id);
    glm::vec3 lastVelocity = agents.Velocity(id);
    float longestStep = 0.0f;
    float largestSpeedChange = 0.0f;
    bool touchedWall = false;
    // Far longer than the walks on flat ground need: the slowest covers less than 17 units at
    // speed 2, in under 9 s. The rest of the time shows that an arrived agent stays where it
    // stopped.
    Run(30.0f, [&] {
        const glm::vec3 now = agents.Position(id);
        longestStep = std::max(longestStep, Horizontal(now, last));
        // Taken from the difference of the vectors, not of the speeds, so a sharp turn at constant
        // speed counts against the acceleration too.
        largestSpeedChange = std::max(largestSpeedChange, glm::distance(agents.Velocity(id), lastVelocity));
        touchedWall = touchedWall || (c.world == World::Wall && NavTestWorlds::InsideWall(now, 0.25f));
        last = now;
        lastVelocity = agents.Velocity(id);
    });

    EXPECT_LE(longestStep, c.params.speed * kDt + 1e-4f);
    EXPECT_LE(largestSpeedChange, c.params.acceleration * kDt + 1e-3f);
    EXPECT_FALSE(touchedWall);
    const float left = Horizontal(agents.Position(id), c.destination);
    EXPECT_LE(left, c.params.stoppingDistance + 0.05f);
    EXPECT_GE(left, c.params.stoppingDistance - 0.05f); // stopped there, did not walk on
    EXPECT_LE(agents.RemainingDistance(id), c.params.stoppingDistance + NavAgents::kArrivalSlack + 1e-3f);
    EXPECT_LT(glm::length(agents.Velocity(id)), 1e-3f);
    EXPECT_TRUE(agents.HasPath(id));
    EXPECT_EQ(agents.PathStatus(id), NavPathStatus::Complete);
}

NavAgentParams Moving(float speed, float acceleration, float stoppingDistance) {
    NavAgentParams params;
    params.speed = speed;
    params.acceleration = acceleration;
    params.stoppingDistance = stoppingDistance;
    return params;
}

// SluggishStart needs 4 * 4 / (2 * 1) = 8 units to reach its speed and as many to brake, more than
// the 15.5 it walks, so it is speeding up or slowing down nearly all the way. AroundTheWall has
// both ends on one line with the wall between them, so the path must bend.
const ArrivalCase kArrivalCases[] = {
    {"OntoThePoint", World::Flat, Moving(3.5f, 8.0f, 0.0f), {-6, 0, 0}, {6, 0, 1}},
    {"SlowWithStoppingDistance", World::Flat, Moving(2.0f, 4.0f, 1.5f), {-6, 0, -6}, {6, 0, 6}},
    {"FastWithLongStoppingDistance", World::Flat, Moving(8.0f, 30.0f, 3.0f), {-8, 0, 0}, {8, 0, 0}},
    {"SluggishStart", World::Flat, Moving(4.0f, 1.0f, 0.5f), {-8, 0, 8}, {8, 0, 8}},
    {"AroundTheWall", World::Wall, Moving(3.5f, 8.0f, 0.0f), {-5, 0, -5}, {5, 0, -5}},
};

INSTANTIATE_TEST_SUITE_P(Cases, NavAgentsArrival, testing::ValuesIn(kArrivalCases),
                         [](const testing::TestParamInfo<ArrivalCase>& info) { return info.param.name; });

TEST_F(NavAgentsTest, ArrivedAgentWalksOnWhenTheDestinationMoves) {
    const NavAgentId id = agents.Add({-5, 0, 0});
    agents.SetDestination(id, {0, 0, 0});
    Run(5.0f);
    ASSERT_LT(Horizontal(agents.Position(id), {0, 0, 0}), 0.05f);

    // Every frame toward a target that moves on, as a creature following the cortege.
    glm::vec3 target{0, 0, 0};
    // 120 steps of 1/60 s carry the target to x = 2. An agent that had settled at its first goal
    // has to set out again, and the tolerance of 0.3 lets it trail a little.
    Run(2.0f, [&] {
        target.x += 1.0f * kDt;
        agents.SetDestination(id, target);
    });

    EXPECT_GT(agents.Position(id).x, 1.5f);
    EXPECT_LT(Horizontal(agents.Position(id), target), 0.3f);
}

TEST_F(NavAgentsTest, FacingTurnsTowardTheWayOfTravelAtTheAngularSpeed) {
    NavAgentParams params;
    params.angularSpeed = 90.0f;
    const NavAgentId id = agents.Add({-5, 0, 0}, params);
    ASSERT_EQ(agents.Forward(id), glm::vec3(0, 0, 1));
    agents.SetForward(id, {0, -2, -3}); // only the horizontal part counts
    ASSERT_EQ(agents.Forward(id), glm::vec3(0, 0, -1));
    agents.SetDestination(id, {5, 0, 0}); // a quarter turn to +x

    Run(0.5f);
    const glm::vec3 halfway = agents.Forward(id);
    Run(1.0f);

    // 0.5 s at 90 degrees per second is 45 degrees, no more.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(halfway, glm::vec3(0, 0, -1)))), 45.0f, 1.0f);
    EXPECT_NEAR(agents.Forward(id).x, 1.0f, 1e-3f);
}

// --- Refusals -----------------------------------------------------------------------

struct DestinationCase {
    std::string name;
    // Runs once the agent already has a path, so it can take away the mesh, the agent's footing or
    // its enabled state under a standing order.
    std::function<void(NavMesh&, NavAgents&, NavAgentId)> setUp;
    glm::vec3 destination{0.0f};
    bool accepted = false;
    NavPathStatus status = NavPathStatus::Invalid;
};

TEST_F(NavAgentsTest, SetDestinationRefusesWhatCannotBeWalkedAndKeepsThePath) {
    const auto nothing = [](NavMesh&, NavAgents&, NavAgentId) {};
    const std::array<DestinationCase, 6> cases{{
        {"reachable", nothing, {5, 0, 0}, true, NavPathStatus::Complete},
        {"destination off the mesh", nothing, {40, 0, 0}, false},
        {"destination on an island",
         [](NavMesh& s, NavAgents&, NavAgentId) { s.Bake(NavTestWorlds::Build(World::Island)); },
         {16, 0, 0},
         true,
         NavPathStatus::Partial},
        {"no mesh", [](NavMesh& s, NavAgents&, NavAgentId) { s.Clear(); }, {5, 0, 0}, false},
        {"disabled agent",
         [](NavMesh&, NavAgents& a, NavAgentId id) { a.SetEnabled(id, false); },
         {5, 0, 0},
         false},
        {"agent off the mesh",
         [](NavMesh&, NavAgents& a, NavAgentId id) {
             a.Warp(id, {0, 0, 40});
         },
         {5, 0, 0},
         false},
    }};
    for (const DestinationCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavMesh mesh;
        mesh.Bake(NavTestWorlds::Build(World::Flat));
        NavAgents crowd(mesh);
        const NavAgentId id = crowd.Add({0, 0, 0});
        // A first order that must succeed, so that a refusal has a path and a destination it could
        // wrongly replace.
        ASSERT_TRUE(crowd.SetDestination(id, {0, 0, 5}));
        c.setUp(mesh, crowd, id);
        // Read after setUp, since that step may already have cost the agent its path; the refusal
        // itself must change nothing.
        const bool hadPath = crowd.HasPath(id);
        const glm::vec3 before = crowd.Destination(id);

        EXPECT_EQ(crowd.SetDestination(id, c.destination), c.accepted);

        // A refused order leaves the status as it was: Complete if the first path survived setUp,
        // otherwise Invalid. The island is the accepted case that is not Complete: the order
        // stands, with a path that leads only part of the way.
        EXPECT_EQ(crowd.PathStatus(id),
                  c.accepted ? c.status : (hadPath ? NavPathStatus::Complete : NavPathStatus::Invalid));
        if (!c.accepted) {
            EXPECT_EQ(crowd.HasPath(id), hadPath);
            EXPECT_EQ(crowd.Destination(id), before);
        }
    }
}

// --- Warp, enable, reset, stop --------------------------------------------------------

TEST_F(NavAgentsTest, WarpMovesAtOnceAndTheAgentWalksOnFromThere) {
    const NavAgentId id = agents.Add({-6, 0, 0});
    agents.SetDestination(id, {6, 0, 0});
    Run(1.0f);

    ASSERT_TRUE(agents.Warp(id, {0, 0, 5}));

    EXPECT_LT(Horizontal(agents.Position(id), {0, 0, 5}), 1e-4f);
    EXPECT_EQ(agents.Velocity(id), glm::vec3(0.0f));
    EXPECT_TRUE(agents.HasPath(id));
    // The path is laid again from the new place: from (0, 5) to (6, 0) is the root of 61, about
    // 7.81, not what was left of the old walk.
    EXPECT_NEAR(agents.RemainingDistance(id), glm::distance(glm::vec2(0, 5), glm::vec2(6, 0)), 0.01f);
    Run(6.0f);
    EXPECT_LT(Horizontal(agents.Position(id), {6, 0, 0}), 0.05f);
}

TEST_F(NavAgentsTest, WarpOffTheMeshStrandsTheAgentUntilWarpedBack) {
    const NavAgentId id = agents.Add({-6, 0, 0});
    agents.SetDestination(id, {6, 0, 0});

    // Returns false but still moves the agent: its position below is the point off the mesh. The
    // destination is kept, so warping back is enough to restore the path without a new order.
    EXPECT_FALSE(agents.Warp(id, {0, 0, 40}));
    Run(1.0f);

    EXPECT_FALSE(agents.IsOnNavMesh(id));
    EXPECT_FALSE(agents.HasPath(id));
    EXPECT_EQ(agents.Position(id), glm::vec3(0, 0, 40));
    EXPECT_TRUE(agents.Warp(id, {0, 0, 0}));
    EXPECT_TRUE(agents.HasPath(id)); // the destination was kept
    Run(3.0f);
    EXPECT_LT(Horizontal(agents.Position(id), {6, 0, 0}), 0.05f);
}

TEST_F(NavAgentsTest, DisabledAgentNeitherMovesNorBlocks) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "standing agent enabled" : "standing agent disabled");
        NavMesh mesh;
        mesh.Bake(NavTestWorlds::Build(World::Flat));
        NavAgents crowd(mesh);
        const NavAgentId walker = crowd.Add({-6, 0, 0});
        const NavAgentId standing = crowd.Add({0, 0, 0});
        crowd.SetEnabled(standing, enabled);
        crowd.SetDestination(walker, {6, 0, 0});
        const glm::vec3 standingAt = crowd.Position(standing);

        float closest = 100.0f;
        float widest = 0.0f;
        for (int i = 0; i < 300; ++i) {
            crowd.Update(kDt);
            // Measured to the standing agent's present place, as an enabled one may be pushed
            // aside; only the disabled one is held to its exact spot below.
            closest = std::min(closest, Horizontal(crowd.Position(walker), crowd.Position(standing)));
            widest = std::max(widest, std::abs(crowd.Position(walker).z));
        }

        EXPECT_LT(Horizontal(crowd.Position(walker), {6, 0, 0}), 0.05f);
        if (enabled) {
            EXPECT_GE(closest, 0.9f); // two radii of 0.5, give or take a push
            EXPECT_GT(widest, 0.5f);
        } else {
            EXPECT_EQ(crowd.Position(standing), standingAt);
            EXPECT_EQ(crowd.Velocity(standing), glm::vec3(0.0f));
            EXPECT_LT(closest, 0.05f); // walked straight through its place
            EXPECT_LT(widest, 0.01f);
        }
    }
}

TEST_F(NavAgentsTest, ReenabledAgentStandsOnTheMeshWithoutAPath) {
    const NavAgentId id = agents.Add({0, 0, 0});
    agents.SetDestination(id, {6, 0, 0});
    agents.SetEnabled(id, false);
    EXPECT_FALSE(agents.SetDestination(id, {6, 0, 0}));
    agents.Warp(id, {-3, 0, -3});

    agents.SetEnabled(id, true);
    Run(1.0f);

    EXPECT_TRUE(agents.IsOnNavMesh(id));
    // Unlike a warp off the mesh, disabling gives up the destination, so the agent stands until it
    // gets a new order.
    EXPECT_FALSE(agents.HasPath(id));
    EXPECT_LT(Horizontal(agents.Position(id), {-3, 0, -3}), 1e-4f);
    EXPECT_TRUE(agents.SetDestination(id, {6, 0, 0}));
}

TEST_F(NavAgentsTest, ResetPathBrakesToAHaltAtTheAcceleration) {
    const NavAgentId id = agents.Add({-8, 0, 0});
    agents.SetDestination(id, {8, 0, 0});
    Run(2.0f);
    const NavAgentParams& params = agents.Params(id);
    ASSERT_NEAR(glm::length(agents.Velocity(id)), params.speed, 0.05f);
    const glm::vec3 from = agents.Position(id);

    agents.ResetPath(id);

    EXPECT_FALSE(agents.HasPath(id));
    EXPECT_EQ(agents.RemainingDistance(id), 0.0f);
    EXPECT_EQ(agents.PathStatus(id), NavPathStatus::Invalid);
    EXPECT_TRUE(agents.Corners(id).empty());
    // Speed / acceleration is the time to brake to zero; the extra 0.1 s allows for whole steps.
    // Another second must then leave the position exactly as it was.
    Run(params.speed / params.acceleration + 0.1f);
    const glm::vec3 halted = agents.Position(id);
    Run(1.0f);
    EXPECT_EQ(agents.Position(id), halted);
    EXPECT_EQ(agents.Velocity(id), glm::vec3(0.0f));
    // Braking evenly from v at a covers v * v / (2 * a): speed 3.5 and acceleration 8, for
    // instance, would give about 0.77.
    const float braking = params.speed * params.speed / (2.0f * params.acceleration);
    EXPECT_NEAR(Horizontal(halted, from), braking, 0.1f);
}

TEST_F(NavAgentsTest, StoppedAgentKeepsItsPathAndWalksOnWhenReleased) {
    const NavAgentId id = agents.Add({-8, 0, 0});
    agents.SetDestination(id, {8, 0, 0});
    Run(1.0f);

    agents.SetStopped(id, true);
    // Gives it time to brake, so that `held` is a place of rest. In contrast to ResetPath, the
    // path stays.
    Run(1.0f);
    const glm::vec3 held = agents.Position(id);
    Run(1.0f);

    EXPECT_EQ(agents.Position(id), held);
    EXPECT_TRUE(agents.HasPath(id));
    agents.SetStopped(id, false);
    Run(6.0f);
    EXPECT_LT(Horizontal(agents.Position(id), {8, 0, 0}), 0.05f);
}

// --- Re-baking ----------------------------------------------------------------------

TEST_F(NavAgentsTest, ReBakeKeepsAgentsWalkingOnTheNewSurface) {
    const NavAgentId id = agents.Add({-5, 0, -5});
    agents.SetDestination(id, {5, 0, -5});
    Run(0.5f);
    const glm::vec3 before = agents.Position(id);

    // The wall appears across the straight way.
    Bake(World::Wall);

    EXPECT_LT(Horizontal(agents.Position(id), before), 1e-3f);
    EXPECT_TRUE(agents.HasPath(id));
    // The two ends are 10 apart, so more than 15 left can only mean a path bent round the new
    // wall. No new order was given: the bake itself led to the new path.
    EXPECT_GT(agents.RemainingDistance(id), 15.0f);
    bool touchedWall = false;
    Run(12.0f, [&] { touchedWall = touchedWall || NavTestWorlds::InsideWall(agents.Position(id), 0.25f); });
    EXPECT_FALSE(touchedWall);
    EXPECT_LT(Horizontal(agents.Position(id), {5, 0, -5}), 0.05f);

    // A failed bake leaves no ground: the agent stands, then walks again once there is.
    agents.SetDestination(id, {-5, 0, 5});
    // Called directly because the Bake helper asserts success, and empty geometry has to fail
    // here.
    ASSERT_FALSE(surface.Bake(NavGeometry{}));
    const glm::vec3 stranded = agents.Position(id);
    Run(1.0f);
    EXPECT_FALSE(agents.IsOnNavMesh(id));
    EXPECT_FALSE(agents.HasPath(id));
    EXPECT_EQ(agents.Position(id), stranded);
    Bake(World::Flat);
    EXPECT_TRUE(agents.HasPath(id));
    Run(8.0f);
    EXPECT_LT(Horizontal(agents.Position(id), {-5, 0, 5}), 0.05f);
}

// --- Many agents --------------------------------------------------------------------

// Eighty agents on a grid, each walking to the mirrored place through the others.
std::vector<glm::vec3> RunCrossingCrowd(int steps) {
    NavMesh mesh;
    mesh.Bake(NavTestWorlds::Build(World::Flat));
    NavAgents crowd(mesh);
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 80; ++i) {
        // Ten columns from x = -9 to 9 and eight rows from z = -7 to 7, 2 apart. Agent 0 at (-9,
        // -7) heads for (9, 7), where agent 79 starts, so the straight ways all cross at the
        // centre.
        const glm::vec3 at{-9.0f + 2.0f * static_cast<float>(i % 10), 0.0f,
                           -7.0f + 2.0f * static_cast<float>(i / 10)};
        ids.push_back(crowd.Add(at));
        crowd.SetDestination(ids.back(), {-at.x, 0.0f, -at.z});
    }
    for (int i = 0; i < steps; ++i) {
        crowd.Update(kDt);
    }
    std::vector<glm::vec3> positions;
    for (const NavAgentId id : ids) {
        positions.push_back(crowd.Position(id));
    }
    return positions;
}

TEST(NavAgentsCrowd, SameInputsGiveTheSamePositionsBitForBit) {
    const std::vector<glm::vec3> first = RunCrossingCrowd(240);
    const std::vector<glm::vec3> second = RunCrossingCrowd(240);

    ASSERT_EQ(first.size(), second.size());
    int moved = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << "agent " << i;
        // Repeats the grid of RunCrossingCrowd, which returns positions in the order the agents
        // were added; the two must change together.
        const glm::vec3 start{-9.0f + 2.0f * static_cast<float>(i % 10), 0.0f,
                              -7.0f + 2.0f * static_cast<float>(i / 10)};
        moved += Horizontal(first[i], start) > 0.5f ? 1 : 0;
    }
    // More agents than the crowd first has room for: all of them walk.
    EXPECT_EQ(moved, 80);
}

} // namespace
} // namespace Fenwold
