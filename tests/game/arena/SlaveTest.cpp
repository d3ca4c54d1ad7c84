/*
 * Follows a captive from its random look to its finish place. Spawn copies the slave template, and
 * the copy keeps one of its looks and destroys the others. The running tests bake the ground
 * first, because RunForFree asks the agent for a path over it; frames then move the captive until
 * it cheers near the target. The finish places are tested on a bare scene.
 */
#include "game/arena/ArenaFixture.h"

#include "platform/nav/NavMeshAgent.h"

#include <glm/geometric.hpp>

#include <set>

namespace Fenwold::Testing {
namespace {

class SlaveTest : public ArenaFixture {
protected:
    Slave& Spawn(glm::vec3 at) {
        Node& copy = scene.Instantiate(*scene.GetTemplate(ArenaBuilder::SlaveTemplate), at,
                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return *copy.GetComponent<Slave>();
    }
    static int LiveLooks(const Slave& slave) {
        int live = 0;
        for (const Ref<Node>& look : slave._skins) {
            // A reference to a destroyed node tests false, so this counts the looks still alive.
            live += look ? 1 : 0;
        }
        return live;
    }
};

TEST_F(SlaveTest, KeepsOneLookAtRandomWithItsAnimatorAndDestroysTheOthers) {
    std::set<const Node*> seen;
    std::set<std::string> names;
    // If the three looks are equally likely, the chance that 30 draws miss one is about 1 in
    // 64,000.
    for (int i = 0; i < 30; ++i) {
        Slave& slave = Spawn({0, 0, 0});
        ASSERT_NE(slave.Look(), nullptr);
        EXPECT_EQ(LiveLooks(slave), 1);
        ASSERT_NE(slave.GetAnimator(), nullptr);
        // The animator has to belong to the look that was kept; it sits on that look's first
        // child.
        EXPECT_EQ(&slave.GetAnimator()->node(), slave.Look()->GetChild(0));
        names.insert(slave.Look()->name());
    }
    // Thirty draws over three looks show each of them.
    EXPECT_EQ(names.size(), 3u);
}

TEST_F(SlaveTest, ASingleLookIsAlwaysKept) {
    Node& original = *scene.GetTemplate(ArenaBuilder::SlaveTemplate);
    Slave& prototype = *original.GetComponent<Slave>();
    // The template itself is cut down to one look before any copy is made, so each copy starts
    // with a list of one.
    prototype._skins.resize(1);
    for (int i = 0; i < 10; ++i) {
        Slave& slave = Spawn({0, 0, 0});
        EXPECT_EQ(slave.Look()->name(), "Look 0");
    }
}

TEST_F(SlaveTest, RunsOverTheMeshCheersWithinFiveUnitsAndWalksOnToTheTarget) {
    BakeGround();
    Slave& slave = Spawn({-20, 0, 0});
    Frames(5);
    // Waiting: out of the crowd, standing where it was put.
    EXPECT_FALSE(slave._navMeshAgent->registered());
    slave.RunForFree({20, 0, 0});
    // The path is there as soon as RunForFree returns; the animator needs the frame below to reach
    // MOVE.
    EXPECT_TRUE(slave._navMeshAgent->hasPath());
    Frames(1);
    EXPECT_TRUE(slave.GetAnimator()->IsName("MOVE"));

    ASSERT_TRUE(RunUntil([&] { return slave.cheering(); }, 30.0));
    const float atCheer = glm::distance(slave.node().position(), glm::vec3(20, 0, 0));
    EXPECT_LE(atCheer, Slave::ArrivalDistance);
    // The lower bound shows that cheering starts as the captive crosses the distance and not
    // later: between 4.8 and 5 units from the target.
    EXPECT_GT(atCheer, Slave::ArrivalDistance - 0.2f);
    Frames(1);
    EXPECT_TRUE(slave.GetAnimator()->IsName("FUN"));
    // Not stopped on arrival: it walks on to its destination.
    Frames(150);
    EXPECT_LT(glm::distance(slave.node().position(), glm::vec3(20, 0, 0)), 0.5f);
}

TEST_F(SlaveTest, ACaptiveAlreadyCloseCheersAtOnce) {
    BakeGround();
    Slave& slave = Spawn({0, 0, 0});
    // Three units is already within the arrival distance, so cheering starts inside the call, with
    // no frame run.
    slave.RunForFree({3, 0, 0});
    EXPECT_TRUE(slave.cheering());
}

TEST(SlaveFinishPositionsTest, HandsOutEachPlaceOnceFrontFirst) {
    Scene scene;
    Node& root = scene.CreateRoot("Finish");
    auto& places = root.AddComponent<SlaveFinishPositions>();
    Node& a = root.AddChild("A");
    Node& b = root.AddChild("B");
    places._positions = {&a, &b};
    EXPECT_EQ(places.GetPositionFree(), &a);
    EXPECT_EQ(places.GetPositionFree(), &b);
    // Places aren't reused: once they run out the answer is null, and callers have to expect it.
    EXPECT_EQ(places.GetPositionFree(), nullptr);
}

} // namespace
} // namespace Fenwold::Testing
