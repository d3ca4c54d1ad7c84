/*
 * Drives agents through a whole scene, with frames stepped by hand, and reads the results off the
 * nodes they move. The fixture bakes the ground before a test creates its agent, and walking
 * happens only while the test runs frames, so a check follows either a direct call or a stretch of
 * simulated time. The cases cover walking and turning, being disabled and placed elsewhere, and
 * copying and destroying an agent's node.
 */
#include "platform/nav/NavMeshAgent.h"
#include "platform/frame/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/nav/NavService.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include "tests/platform/nav/NavTestWorlds.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace Fenwold {
namespace {

using NavTestWorlds::World;

// A scene with its navigation service on the flat 20 x 20 ground.
class NavMeshAgentTest : public testing::Test {
protected:
    // The clock is reset here and again on teardown, so time run by one test does not reach the
    // next. A failed bake is reported with its message, since the tests walk on that ground.
    NavMeshAgentTest() {
        Time::Reset();
        loop.AddService(&navigation);
        const NavBakeStatus status = navigation.Bake(NavTestWorlds::Build(World::Flat));
        EXPECT_TRUE(status) << status.message;
    }
    ~NavMeshAgentTest() override { Time::Reset(); }

    void Seconds(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count, as truncation alone could
        // lose one: 0.1 seconds gives 6.5, cut to 6 frames.
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) {
            loop.RunFrame(1.0f / 60.0f);
        }
    }
    NavMeshAgent& Walker(glm::vec3 at) {
        Node& node = scene.CreateRoot("Walker");
        node.SetPosition(at);
        return node.AddComponent<NavMeshAgent>(NavAgentParams{.speed = 4.0f});
    }

    // Declared first because the loop and the service are both constructed from it; members are
    // destroyed in reverse, so it also outlives them.
    Scene scene;
    FrameLoop loop{scene};
    NavService navigation{scene};
};

TEST_F(NavMeshAgentTest, TheAgentCarriesItsNodeToTheDestinationAndTurnsItThatWay) {
    NavMeshAgent& agent = Walker({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    Seconds(0.5f);
    const Node& node = agent.node();
    EXPECT_GT(node.position().x, -5.0f);
    EXPECT_GT(glm::dot(node.forward(), glm::vec3(1, 0, 0)), 0.5f);
    // Ten units at speed 4 take 2.5 seconds; 4.5 are run in all, which leaves room for speeding up
    // and slowing down.
    Seconds(4.0f);
    EXPECT_NEAR(node.position().x, 5.0f, 0.1f);
    EXPECT_NEAR(node.position().z, 0.0f, 0.1f);

    // Standing, it keeps a facing that game code gives it.
    agent.node().SetRotation(Node::LookRotation({0, 0, -1}));
    agent.ResetPath();
    Seconds(1.0f);
    EXPECT_GT(glm::dot(node.forward(), glm::vec3(0, 0, -1)), 0.99f);
}

TEST_F(NavMeshAgentTest, ADisabledAgentHasNoPathAndStandsWhereItWas) {
    NavMeshAgent& agent = Walker({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Seconds(0.5f);
    agent.SetEnabled(false);
    const glm::vec3 stopped = agent.node().position();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    EXPECT_EQ(agent.CalculatePath({5, 0, 0}).status, NavPathStatus::Invalid);
    Seconds(1.0f);
    EXPECT_EQ(agent.node().position(), stopped);

    // Placed while out, then enabled: it starts where its node is, without a path.
    agent.Warp({0, 0, 5});
    EXPECT_EQ(agent.node().position(), glm::vec3(0, 0, 5));
    agent.SetEnabled(true);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.CalculatePath({0, 0, -5}).status, NavPathStatus::Complete);
    EXPECT_TRUE(agent.Warp({3, 0, 3}));
    Seconds(0.1f);
    EXPECT_NEAR(glm::distance(agent.node().position(), glm::vec3(3, 0, 3)), 0.0f, 0.15f);
}

TEST_F(NavMeshAgentTest, UnreachableDestinationsArePartialAndCopiesJoinTheCrowdOnTheirOwn) {
    NavMeshAgent& agent = Walker({0, 0, 0});
    EXPECT_FALSE(agent.SetDestination({50, 0, 0})) << "no mesh there at all";
    const NavAgentParams params = agent.params();
    Node& copy = scene.Instantiate(agent.node(), {2, 0, 2}, glm::quat(1, 0, 0, 0));
    NavMeshAgent& other = *copy.GetComponent<NavMeshAgent>();
    EXPECT_NE(other.id(), agent.id());
    EXPECT_EQ(other.speed(), params.speed);
    EXPECT_EQ(navigation.AgentCount(), 2u);
    scene.Destroy(&copy);
    // The count is read after six frames, not straight after Destroy.
    Seconds(0.1f);
    EXPECT_EQ(navigation.AgentCount(), 1u);
}

} // namespace
} // namespace Fenwold
