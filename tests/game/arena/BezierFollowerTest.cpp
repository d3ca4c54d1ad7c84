// The road follower: its constant pace and one-unit trail on long and short segments,
// the empty road, a start away from the road, heights, the turn blended over five fixed
// steps and restarted at each reached point, and the camera's 45-degree turn.

#include "game/arena/BezierFollower.h"
#include "game/arena/Bezier.h"
#include "game/arena/BezierFullPatth.h"
#include "game/arena/CameraRotateOnTurnsCortage.h"
#include "game/content/ContentLoader.h"
#include "platform/camera/CameraOrbit.h"
#include "platform/frame/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Fenwold;

namespace {

// Runs sequences for others, as the cortege runs its follower's.
class Runner : public ComponentOf<Runner> {};

// A straight segment along +X from `from`, with evenly spread controls.
RoadSegment Straight(glm::vec3 from, float length) {
    const glm::vec3 d(length / 3.0f, 0, 0);
    return {from, from + d, from + 2.0f * d, from + 3.0f * d};
}

class Follower : public ::testing::Test {
protected:
    // One fixed step per frame.
    static constexpr float Step = 0.02f;

    Follower() : loop(scene) {
        Time::Reset();
        Node& cortege = scene.CreateRoot("Cortege");
        follower = &cortege.AddComponent<BezierFollower>();
        runner = &cortege.AddComponent<Runner>();
        follower->OnFinish.Add([this] { finishedAtStep = steps; });
        roadNode = &scene.CreateRoot("Road");
    }
    ~Follower() override { Time::Reset(); }

    Node& node() { return follower->node(); }
    void Start(const std::vector<RoadSegment>& segments) {
        road = &BezierFullPatth::Build(*roadNode, segments);
        runner->StartSequence(follower->Move(road->Paths()));
    }
    void Frame() {
        loop.RunFrame(Step);
        ++steps;
    }
    bool finished() const { return finishedAtStep >= 0; }

    Scene scene;
    FrameLoop loop;
    BezierFollower* follower = nullptr;
    Runner* runner = nullptr;
    Node* roadNode = nullptr;
    BezierFullPatth* road = nullptr;
    int steps = 0;
    int finishedAtStep = -1;
};

float AngleDegrees(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

} // namespace

TEST_F(Follower, AnEmptyRoadFinishesInTheFirstStepBeforeAnyFixedStep) {
    Start({});
    EXPECT_EQ(finishedAtStep, 0);
    EXPECT_EQ(scene.sequences().Count(), 0u);
}

TEST_F(Follower, OnALongSegmentItMovesEveryFixedStepAtAConstantPaceAndRestsOneUnitShort) {
    // 400 units: each t step moves the curve point 2 units, so the node never waits.
    Start({Straight({0, 0, 0}, 400.0f)});
    glm::vec3 last = node().position();
    while (!finished() && steps < 10000) {
        Frame();
        const float moved = glm::distance(node().position(), last);
        if (!finished()) {
            ASSERT_NEAR(moved, BezierFollower::StepDistance, 1e-3f) << "step " << steps;
        }
        last = node().position();
    }
    ASSERT_TRUE(finished());
    // t is summed in single precision and its last value is a hair below 1 (the point a
    // few thousandths short of the end); the node stops one unit before that.
    EXPECT_NEAR(node().position().x, 399.0f, 0.06f);
    EXPECT_NEAR(float(finishedAtStep), 399.0f / BezierFollower::StepDistance, 2.0f);
}

TEST_F(Follower, ASegmentShorterThanOneUnitIsPassedWithoutWaitingAndOnlyTurnsTheTarget) {
    // 0.6 units along +X: every point is within reach of the start.
    Start({Straight({0, 0, 0}, 0.6f)});
    EXPECT_EQ(finishedAtStep, 0);
    EXPECT_EQ(node().position(), glm::vec3(0.0f));
    const glm::quat alongX = Node::LookRotation({1, 0, 0});
    EXPECT_LT(AngleDegrees(follower->targetRotation, alongX), 0.01f);
}

TEST_F(Follower, AStartAwayFromTheRoadWalksStraightToItThenTurnsOntoIt) {
    node().SetPosition({0, 0, -10});
    Start({Straight({0, 0, 0}, 30.0f)});
    // Straight along +Z at 0.05 a step (the first when it starts) until within one unit of
    // the road's first point.
    for (int i = 1; i <= 179; ++i) {
        ASSERT_NEAR(node().position().z, -10.0f + 0.05f * float(i), 1e-4f);
        Frame();
        ASSERT_EQ(node().position().x, 0.0f);
    }
    while (node().position().x < 2.0f && steps < 400) {
        Frame();
    }
    EXPECT_GT(node().position().x, 2.0f); // it has turned along the road
    EXPECT_FALSE(finished());
}

TEST_F(Follower, TheHeightOfTheRoadIsPartOfTheTarget) {
    const glm::vec3 a(0, 0, 0), b(0, 20, 60);
    Start({{a, a + (b - a) / 3.0f, a + 2.0f * (b - a) / 3.0f, b}});
    float highest = 0.0f;
    while (!finished() && steps < 5000) {
        Frame();
        highest = std::max(highest, node().position().y);
        // It stays on the slope: y is a third of z.
        ASSERT_NEAR(node().position().y, node().position().z / 3.0f, 0.05f);
    }
    EXPECT_GT(highest, 18.0f);
}

TEST_F(Follower, EachTurnBlendsOverFiveFixedStepsAndClosesMostOfTheAngle) {
    // The short segment sets one last target (along +X) in the first step; nothing
    // restarts the turn after that.
    Start({Straight({0, 0, 0}, 0.6f)});
    const glm::quat target = follower->targetRotation;
    std::vector<float> angles{AngleDegrees(node().rotation(), target)};
    for (int i = 0; i < 8; ++i) {
        Frame();
        angles.push_back(AngleDegrees(node().rotation(), target));
    }
    EXPECT_NEAR(angles[0], 90.0f, 0.01f); // factor 0 at the start changes nothing
    for (int i = 1; i <= 4; ++i) {
        EXPECT_LT(angles[i], angles[i - 1] - 1.0f) << "step " << i;
    }
    for (int i = 5; i <= 8; ++i) {
        EXPECT_EQ(angles[i], angles[4]) << "step " << i; // the turn has ended
    }
    // Factors 0.2, 0.4, 0.6 and 0.8 leave about 4% of the turn.
    EXPECT_GT(angles[4], 1.0f);
    EXPECT_LT(angles[4], 6.0f);
}

TEST_F(Follower, AtMostOneTurnRunsAndTheNodeFacesAlongARealRoad) {
    ContentLoader::Result content = ContentLoader::Load(FENWOLD_CONTENT_DIR);
    ASSERT_TRUE(content.Ok());
    const std::vector<RoadSegment>& segments = content.config->arenas.at(0).stages.at(2).road;
    Start(segments);
    while (!finished() && steps < 20000) {
        Frame();
        // The follower's own sequences: only the turn, never two.
        ASSERT_LE(scene.sequences().CountOf(*follower), 1u);
        if (steps % 100 == 0) {
            // Facing follows the road: never far from the target it blends toward.
            ASSERT_LT(AngleDegrees(node().rotation(), follower->targetRotation), 15.0f) << "step " << steps;
        }
    }
    ASSERT_TRUE(finished());
    const glm::vec3 end = road->Paths().back().P3()->position();
    const float short_ = glm::distance(node().position(), end);
    EXPECT_GT(short_, 0.9f);
    EXPECT_LT(short_, 1.3f);
}

TEST_F(Follower, DeactivatingTheRunnerEndsTheRoadWithoutFinishing) {
    Start({Straight({0, 0, 0}, 50.0f)});
    for (int i = 0; i < 50; ++i) {
        Frame();
    }
    node().SetActive(false);
    const glm::vec3 stopped = node().position();
    node().SetActive(true);
    for (int i = 0; i < 50; ++i) {
        Frame();
    }
    EXPECT_EQ(node().position(), stopped);
    EXPECT_FALSE(finished());
}

namespace {

class CameraTurn : public ::testing::Test {
protected:
    CameraTurn() : loop(scene) {
        Time::Reset();
        orbit = &scene.CreateRoot("ArenaCamera").AddComponent<CameraOrbit>();
        turn = &scene.CreateRoot("Arena").AddComponent<CameraRotateOnTurnsCortage>();
        turn->_camera = orbit;
    }
    ~CameraTurn() override { Time::Reset(); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame(0.02f);
        }
    }

    Scene scene;
    FrameLoop loop;
    CameraOrbit* orbit = nullptr;
    CameraRotateOnTurnsCortage* turn = nullptr;
};

} // namespace

TEST_F(CameraTurn, ALeftTurnFromTenEndsAtMinusThirtyFiveAfterAboutAHundredSteps) {
    orbit->heading = 10.0f;
    turn->StartSequence(turn->Rotate(SideToTurn::Left));
    Steps(50);
    EXPECT_NEAR(orbit->heading, 10.0f - 22.5f, 0.01f);
    Steps(49);
    EXPECT_GT(orbit->heading, -35.0f + 0.1f); // not there yet
    Steps(2);
    EXPECT_NEAR(orbit->heading, -35.0f, 1e-3f);
    EXPECT_EQ(scene.sequences().Count(), 0u);
}

TEST_F(CameraTurn, ASecondTurnStartsFromTheHeadingReachedAndBothWriteUntilTheFirstEnds) {
    orbit->heading = 10.0f;
    turn->StartSequence(turn->Rotate(SideToTurn::Left));
    Steps(50);
    const float reached = orbit->heading;
    turn->StartSequence(turn->Rotate(SideToTurn::Right));
    EXPECT_EQ(orbit->heading, reached); // its first write is its start
    Steps(60);
    EXPECT_EQ(scene.sequences().Count(), 1u); // the first has ended
    Steps(50);
    EXPECT_EQ(scene.sequences().Count(), 0u);
    EXPECT_NEAR(orbit->heading, reached + 45.0f, 1e-3f);
}
