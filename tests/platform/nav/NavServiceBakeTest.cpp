// A bake put off until the surface is needed (baked meanwhile on a thread of its own): the
// surface stays empty while nothing walks, agents
// that go live before it join the crowd as they would have at once (the walk is the same,
// bit for bit), one that leaves first costs no bake, a failure is heard when the bake
// runs, and with agents already walking the bake runs at once.

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavService.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include "tests/platform/nav/NavTestWorlds.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Fenwold {
namespace {

using NavTestWorlds::World;

constexpr float FrameDt = 1.0f / 60.0f;

class NavServiceBake : public ::testing::Test {
protected:
    NavServiceBake() { Runtime::ResetProcess(); }
    ~NavServiceBake() override {
        runtime.reset();
        Runtime::ResetProcess();
    }

    static NavMeshAgent& Walker(Scene& scene, glm::vec3 at) {
        Node& node = scene.CreateRoot("Walker");
        node.SetPosition(at);
        return node.AddComponent<NavMeshAgent>(NavAgentParams{.speed = 4.0f});
    }
    // Where two walkers go in a second, from (-5, 0, 0) and (-5, 0, 2) around the wall to
    // (5, 0, 0), each frame's positions in turn; `lazy` puts the bake off until then.
    static std::vector<glm::vec3> Walk(bool lazy) {
        Runtime::ResetProcess();
        Runtime runtime;
        NavService& navigation = runtime.navigation();
        if (!lazy) {
            EXPECT_TRUE(navigation.Bake(NavTestWorlds::Build(World::Wall)));
        } else {
            navigation.BakeWhenNeeded(NavTestWorlds::Build(World::Wall));
        }
        NavMeshAgent& a = Walker(runtime.scene(), {-5.0f, 0.0f, 0.0f});
        // Moved after it went live: it joins where it stood when it did.
        a.node().SetPosition({-5.0f, 0.0f, 0.3f});
        NavMeshAgent& b = Walker(runtime.scene(), {-5.0f, 0.0f, 2.0f});
        runtime.RunFrame(FrameDt);
        EXPECT_FALSE(navigation.bakePending());
        EXPECT_TRUE(a.SetDestination({5.0f, 0.0f, 0.0f}));
        EXPECT_TRUE(b.SetDestination({5.0f, 0.0f, 0.0f}));
        std::vector<glm::vec3> track;
        for (int i = 0; i < 60; ++i) {
            runtime.RunFrame(FrameDt);
            track.push_back(a.node().position());
            track.push_back(b.node().position());
        }
        return track;
    }

    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    Scene& scene = runtime->scene();
    NavService& navigation = runtime->navigation();
    NavMeshCache& meshes = runtime->navMeshes();
};

TEST_F(NavServiceBake, TheSurfaceWaitsUntilAnAgentNeedsIt) {
    navigation.BakeWhenNeeded(NavTestWorlds::Build(World::Flat));
    EXPECT_EQ(meshes.Bakes(), 1u) << "started in the background";
    runtime->RunFrames(10, FrameDt);
    EXPECT_TRUE(navigation.bakePending());
    EXPECT_EQ(meshes.Hits(), 0u) << "nobody asked for it yet";

    NavMeshAgent& agent = Walker(scene, {-5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(agent.registered());
    EXPECT_EQ(navigation.AgentCount(), 1u);
    EXPECT_EQ(navigation.CrowdCount(), 0u) << "waiting for the surface";
    EXPECT_TRUE(navigation.bakePending());
    EXPECT_TRUE(agent.SetDestination({5.0f, 0.0f, 0.0f})) << "the order loads the surface and joins first";
    EXPECT_EQ(meshes.Bakes(), 1u);
    EXPECT_EQ(meshes.Hits(), 1u);
    EXPECT_EQ(navigation.CrowdCount(), 1u);
    EXPECT_FALSE(navigation.bakePending());
}

TEST_F(NavServiceBake, AnAgentThatLeavesBeforeItIsNeededLeavesTheBakeWaiting) {
    navigation.BakeWhenNeeded(NavTestWorlds::Build(World::Flat));
    NavMeshAgent& agent = Walker(scene, {0.0f, 0.0f, 0.0f});
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.registered());
    EXPECT_EQ(navigation.AgentCount(), 0u);
    scene.Destroy(&agent.node());
    runtime->RunFrames(5, FrameDt);
    EXPECT_TRUE(navigation.bakePending());
    EXPECT_EQ(meshes.Hits(), 0u);
}

TEST_F(NavServiceBake, AgentsWaitingForTheBakeWalkAsIfItHadRunAtOnce) {
    const std::vector<glm::vec3> atOnce = Walk(false);
    const std::vector<glm::vec3> putOff = Walk(true);
    ASSERT_EQ(atOnce.size(), putOff.size());
    EXPECT_GT(atOnce.back().x, -5.0f) << "they walked";
    EXPECT_EQ(putOff, atOnce);
}

TEST_F(NavServiceBake, AFailureIsHeardWhenTheBakeRuns) {
    std::optional<NavBakeStatus> heard;
    navigation.BakeWhenNeeded(NavGeometry(), {}, [&](const NavBakeStatus& status) { heard = status; });
    runtime->RunFrames(3, FrameDt);
    EXPECT_FALSE(heard);
    EXPECT_FALSE(navigation.surface().IsBaked());
    ASSERT_TRUE(heard);
    EXPECT_FALSE(*heard);
    EXPECT_EQ(heard->message, "no walkable geometry to bake");
}

TEST_F(NavServiceBake, WithAgentsWalkingTheNewGroundIsBakedAtOnce) {
    ASSERT_TRUE(navigation.Bake(NavTestWorlds::Build(World::Flat)));
    NavMeshAgent& agent = Walker(scene, {-5.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 0.0f}));
    navigation.BakeWhenNeeded(NavTestWorlds::Build(World::Wall));
    EXPECT_FALSE(navigation.bakePending());
    EXPECT_EQ(meshes.Bakes(), 2u);
    runtime->RunFrames(3, FrameDt);
    EXPECT_TRUE(agent.hasPath()) << "it planned again on the new ground";
}

TEST_F(NavServiceBake, TheSameGroundAgainIsLoadedFromTheRuntimesCache) {
    for (int i = 0; i < 3; ++i) {
        navigation.BakeWhenNeeded(NavTestWorlds::Build(World::Wall));
        EXPECT_GT(navigation.surface().PolygonCount(), 0);
    }
    EXPECT_EQ(meshes.Bakes(), 1u);
    EXPECT_EQ(meshes.Hits(), 3u);
}

} // namespace
} // namespace Fenwold
