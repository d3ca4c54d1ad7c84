/*
 * Evaluates gradients of two, one and no colour keys at times inside, outside and between the
 * keys, and at NaN.
 */
#include "platform/render/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Fenwold;

namespace {

TEST(Gradient, BlendsBetweenKeysAndHoldsTheEndsOutsideThem) {
    // Time 0.5 is (0.5 - 0.25) / (0.75 - 0.25) = half way between the keys, and alpha blends along
    // with the colour.
    const Gradient g{{{0.25f, {1, 0, 0, 1}}, {0.75f, {0, 0, 1, 0}}}};
    EXPECT_EQ(g.Evaluate(0.5f), glm::vec4(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(g.Evaluate(0.0f), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(-3.0f), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(1.0f), glm::vec4(0, 0, 1, 0));
    EXPECT_EQ(g.Evaluate(std::numeric_limits<float>::quiet_NaN()), glm::vec4(1, 0, 0, 1))
        << "a NaN time takes the first colour, not a NaN colour";
    EXPECT_EQ(Gradient{}.Evaluate(0.5f), glm::vec4(1.0f)) << "no keys: opaque white";
    const Gradient one{{{0.4f, {0.2f, 0.3f, 0.4f, 0.5f}}}};
    EXPECT_EQ(one.Evaluate(0.9f), glm::vec4(0.2f, 0.3f, 0.4f, 0.5f));
}

} // namespace
