// Sampled curves and blend-shape weights.

#include "platform/anim/BlendShapes.h"
#include "platform/anim/Curve.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Fenwold;

TEST(Curve, BlendsBetweenKeysAndHoldsTheEndValuesOutside) {
    const AnimationCurve fade{{{0.0f, 0.0f}, {1.0f, 1.0f}, {3.0f, 0.0f}}};
    struct Case {
        float time;
        float value;
    };
    // Times -1 and 9 lie outside the keys and take the nearest end value; 2.0 is halfway down from
    // 1 at t = 1 to 0 at t = 3, hence 0.5.
    for (const Case& c :
         {Case{-1.0f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{2.0f, 0.5f}, Case{9.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(fade.Evaluate(c.time), c.value) << "t = " << c.time;
    }
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ((AnimationCurve{{{2.0f, 7.0f}}}.Evaluate(0.0f)), 7.0f);
    EXPECT_FALSE(AnimationCurve({{1.0f, 0.0f}, {0.5f, 1.0f}}).IsOrdered());
}

TEST(Curve, RotationsTakeTheShortWayRound) {
    // The two turns are 20 degrees apart across 180, but their quaternions have a negative dot
    // product. Unless one is negated before blending, the midpoint comes out near no turn at all
    // and forward.z near +1.
    const Curve<glm::quat> turn{{{0.0f, glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 1, 0))},
                                 {1.0f, glm::angleAxis(glm::radians(-170.0f), glm::vec3(0, 1, 0))}}};
    const glm::vec3 forward = turn.Evaluate(0.5f) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.z, -1.0f, 1e-4f) << "through 180 degrees, not through 0";
}

TEST(BlendShapes, WeightsAreClampedAndUnknownShapesIgnored) {
    BlendShapes shapes({"ZoneScale", "Pulse"});
    EXPECT_EQ(shapes.GetWeight(0), 0.0f);
    EXPECT_TRUE(shapes.SetWeight(0, 24.0f));
    EXPECT_EQ(shapes.GetWeight("ZoneScale"), 24.0f);
    EXPECT_TRUE(shapes.SetWeight("Pulse", 250.0f));
    EXPECT_EQ(shapes.GetWeight(1), 100.0f);
    EXPECT_TRUE(shapes.SetWeight(1, -3.0f));
    EXPECT_EQ(shapes.GetWeight(1), 0.0f);
    // NaN compares false with both bounds, so a clamp built on plain comparisons could let it
    // through; it must read back as 0.
    EXPECT_TRUE(shapes.SetWeight(1, std::nanf("")));
    EXPECT_EQ(shapes.GetWeight(1), 0.0f);

    // Two shapes give indices 0 and 1, so 2 is the first one past the end.
    EXPECT_FALSE(shapes.SetWeight(2, 10.0f));
    EXPECT_FALSE(shapes.SetWeight(-1, 10.0f));
    EXPECT_FALSE(shapes.SetWeight("Missing", 10.0f));
    EXPECT_EQ(shapes.GetWeight(7), 0.0f);
    EXPECT_EQ(shapes.GetName(5), "");
}
