// Curve evaluation and clamping, segments read from their nodes, and roads built from
// content with each segment joined onto the previous one.

#include "game/arena/Bezier.h"
#include "game/arena/BezierFullPatth.h"
#include "game/content/ContentLoader.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Fenwold;

namespace {

// The tolerance is absolute and per component. Near 100, where the moved road lies, neighbouring
// floats are about 7.6e-6 apart, so the default allows roughly one rounding step.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An arch symmetric about x = 4, so the curve's middle is easy to check by hand.
const glm::vec3 P0{0, 0, 0}, P1{0, 4, 8}, P2{8, 4, 8}, P3{8, 0, 0};

} // namespace

TEST(BezierCurve, PointsFollowTheBernsteinFormAndClampTheParameter) {
    struct Case {
        float t;
        glm::vec3 point;
    } cases[] = {
        {0.0f, P0},
        {1.0f, P3},
        {-0.3f, P0},
        {1.7f, P3},
        {0.5f, (P0 + 3.0f * P1 + 3.0f * P2 + P3) / 8.0f}, // (4, 3, 6)
        {0.25f, 27.0f / 64 * P0 + 27.0f / 64 * P1 + 9.0f / 64 * P2 + 1.0f / 64 * P3},
    };
    for (const Case& c : cases) {
        // Failures are reported inside the helper, so the trace is what tells which t was at
        // fault.
        SCOPED_TRACE(c.t);
        ExpectNear(Bezier::GetPoint(P0, P1, P2, P3, c.t), c.point);
    }
}

TEST(BezierCurve, TheDerivativeIsTheUnnormalisedTangentAndClampsToo) {
    struct Case {
        float t;
        glm::vec3 tangent;
    } cases[] = {
        {0.0f, 3.0f * (P1 - P0)},
        {-2.0f, 3.0f * (P1 - P0)},
        {1.0f, 3.0f * (P3 - P2)},
        {4.0f, 3.0f * (P3 - P2)},
        {0.5f, 0.75f * (P1 - P0) + 1.5f * (P2 - P1) + 0.75f * (P3 - P2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        // At t = 0.5 the weights 3(1-t)², 6(1-t)t and 3t² are 0.75, 1.5 and 0.75; the rises of the
        // outer legs cancel and leave (12, 0, 0).
        ExpectNear(Bezier::GetFirstDerivative(P0, P1, P2, P3, c.t), c.tangent);
    }
    // Coinciding control points give a zero tangent, not a NaN.
    ExpectNear(Bezier::GetFirstDerivative(P0, P0, P0, P0, 0.5f), glm::vec3(0.0f));
}

TEST(BezierCurve, ASegmentReadsItsNodesEveryTimeAndTheAuthoringOperationsMoveThem) {
    Scene scene;
    Node& road = scene.CreateRoot("Road");
    // The control points are given relative to the road node, while the path answers in world
    // space: the middle (4, 3, 6) becomes (104, 3, 6).
    road.SetPosition({100, 0, 0});
    BezierFullPatth& full = BezierFullPatth::Build(road, {{P0, P1, P2, P3}});
    const BezierPath& path = full.Paths().at(0);
    ExpectNear(path.GetPoint(0.5f), glm::vec3(104, 3, 6));

    // Moving the node directly is enough; the next evaluation sees it without a rebuild.
    path.P3()->SetPosition({100, 0, 16});
    ExpectNear(path.GetPoint(1.0f), glm::vec3(100, 0, 16));
    path.UpdateP0({90, 2, 0});
    ExpectNear(path.GetPoint(0.0f), glm::vec3(90, 2, 0));
    path.TopDawnPath();
    for (Node* point : {path.P0(), path.P1(), path.P2(), path.P3()}) {
        EXPECT_EQ(point->position().y, 0.0f);
    }
    // Flattening drops only the height: P1 was at (100, 4, 8) and keeps its x and z.
    ExpectNear(path.P1()->position(), glm::vec3(100, 0, 8));
}

TEST(BezierRoad, AContentRoadIsBuiltInTravelOrderWithEverySegmentJoined) {
    ContentLoader::Result content = ContentLoader::Load(FENWOLD_CONTENT_DIR);
    ASSERT_TRUE(content.Ok());
    const StageData& stage = content.config->arenas.at(0).stages.at(1);
    ASSERT_GE(stage.road.size(), 3u);

    // The loader accepts a start a hair off the previous end; the built road has none.
    std::vector<RoadSegment> segments = stage.road;
    // Only the copy is nudged, enough for the exact comparison below to fail if the segment kept
    // its own start.
    segments[1].p0 += glm::vec3(0.0004f, 0, -0.0004f);

    Scene scene;
    Node& roadNode = scene.CreateRoot("Road");
    roadNode.SetPosition({0, 0, 50}); // the arena's origin
    BezierFullPatth& road = BezierFullPatth::Build(roadNode, segments);
    ASSERT_EQ(road.Paths().size(), segments.size());
    for (std::size_t k = 0; k < segments.size(); ++k) {
        SCOPED_TRACE(k);
        const BezierPath& path = road.Paths()[k];
        // The ends keep their content values plus the origin, so a join has to move the later
        // segment's start, not the earlier one's end.
        ExpectNear(path.P3()->position(), segments[k].p3 + glm::vec3(0, 0, 50));
        if (k > 0) {
            EXPECT_EQ(path.P0()->position(), road.Paths()[k - 1].P3()->position());
        }
    }
}

TEST(BezierRoad, TheAuthoringViewDrawsTwentyPointsASegmentAndJoinsAsItGoes) {
    Scene scene;
    Node& roadNode = scene.CreateRoot("Road");
    BezierFullPatth& road = BezierFullPatth::Build(roadNode, {{P0, P1, P2, P3}, {P3, P2, P1, {16, 0, 0}}});
    // A designer drags the second segment's start away; drawing puts it back.
    road.Paths()[1].UpdateP0({9, 9, 9});

    const BezierFullPatth::AuthoringView view = road.DrawAuthoringView();
    // Twenty samples per segment at t = 0, 0.05 up to 0.95; the size must hold before the indexing
    // below.
    ASSERT_EQ(view.greenCubes.size(), 40u);
    EXPECT_EQ(view.redLines.size(), 38u);
    ExpectNear(view.greenCubes[0], P0);
    ExpectNear(view.greenCubes[19], Bezier::GetPoint(P0, P1, P2, P3, 0.95f));
    // The first segment stops at 0.95, so its end appears only as the second one's first point.
    // This would be (9, 9, 9) if sampling came before the join.
    ExpectNear(view.greenCubes[20], P3);
    EXPECT_EQ(view.redLines[0].second, view.redLines[1].first);
    // Drawing moves the node itself, not just the returned points.
    ExpectNear(road.Paths()[1].P0()->position(), P3);
}
