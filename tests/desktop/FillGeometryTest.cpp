/*
 * Checks the triangles that draw a partly filled image, in a unit square with y pointing up. The
 * triangle list is not compared point by point: it is reduced to its area and centre of mass, so
 * the geometry may be cut up in any way that covers the same part. Each table row names a fill and
 * gives both expected values.
 */
#include "platform/desktop/FillGeometry.h"
#include "platform/support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Fenwold {
namespace {

// Area and centre of mass of a triangle list in the unit square.
struct Shape {
    float area = 0.0f;
    glm::vec2 centre{0.0f};
};
// Adds up triangle areas and weights each triangle's centre by its area. Taking the absolute value
// makes the winding order irrelevant. For (0,0), (0,1), (1,1) the cross product is -1, so the area
// is 0.5 and the centre (1/3, 2/3). An empty list skips the division and leaves everything at
// zero.
Shape Measure(const std::vector<glm::vec2>& t) {
    Shape s;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const glm::vec2 a = t[i + 1] - t[i];
        const glm::vec2 b = t[i + 2] - t[i];
        const float area = 0.5f * std::abs(a.x * b.y - a.y * b.x);
        s.area += area;
        s.centre += area * (t[i] + t[i + 1] + t[i + 2]) / 3.0f;
    }
    if (s.area > 0.0f) {
        s.centre /= s.area;
    }
    return s;
}

struct FillCase {
    std::string name;
    Image::Type type;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    glm::vec2 centre; // where the shown part's centre lies
};
void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

class FillGeometryCases : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillGeometryCases, ShowsThePartTheFillNames) {
    const FillCase& c = GetParam();
    const std::vector<glm::vec2> triangles =
        FillGeometry::Triangles(c.type, c.method, c.origin, c.clockwise, c.amount);
    // Measure passes over an incomplete last triangle, so leftover points have to be caught here.
    ASSERT_EQ(triangles.size() % 3, 0u);
    for (const glm::vec2& p : triangles) {
        EXPECT_TRUE(p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f) << p.x << ", " << p.y;
    }
    const Shape s = Measure(triangles);
    EXPECT_NEAR(s.area, c.area, 1e-3f);
    // With no area there is no centre to compare.
    if (c.area > 0.0f) {
        EXPECT_NEAR(s.centre.x, c.centre.x, 2e-3f);
        EXPECT_NEAR(s.centre.y, c.centre.y, 2e-3f);
    }
}

using T = Image::Type;
using M = Image::FillMethod;
// A quarter turn about the centre, from one edge's middle to the next, shows exactly the
// quarter square between them.
const FillCase FillCases[] = {
    {"simple ignores the fill", T::Simple, M::Horizontal, 0, true, 0.2f, 1.0f, {0.5f, 0.5f}},
    {"horizontal from the left", T::Filled, M::Horizontal, 0, true, 0.3f, 0.3f, {0.15f, 0.5f}},
    {"horizontal from the right", T::Filled, M::Horizontal, 1, true, 0.3f, 0.3f, {0.85f, 0.5f}},
    {"vertical from the bottom", T::Filled, M::Vertical, 0, true, 0.5f, 0.5f, {0.5f, 0.25f}},
    {"vertical from the top", T::Filled, M::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.875f}},
    {"nothing at zero", T::Filled, M::Radial360, 0, true, 0.0f, 0.0f, {0.0f, 0.0f}},
    {"full radial is the square", T::Filled, M::Radial360, 2, false, 1.0f, 1.0f, {0.5f, 0.5f}},
    // From the bottom, clockwise on screen (y up) turns towards the left first.
    {"radial360 bottom clockwise", T::Filled, M::Radial360, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}},
    {"radial360 bottom counter clockwise", T::Filled, M::Radial360, 0, false, 0.25f, 0.25f, {0.75f, 0.25f}},
    {"radial360 three quarters keeps the corners",
     T::Filled,
     M::Radial360,
     0,
     true,
     0.75f,
     0.75f,
     {(0.5f - 0.25f * 0.75f) / 0.75f, (0.5f - 0.25f * 0.25f) / 0.75f}},
    {"radial180 half", T::Filled, M::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
    {"radial90 whole corner sweep", T::Filled, M::Radial90, 0, true, 1.0f, 1.0f, {0.5f, 0.5f}},
    {"radial90 half from the top", T::Filled, M::Radial90, 0, true, 0.5f, 0.5f, {1.0f / 3.0f, 2.0f / 3.0f}},
};
// In the three quarters row the bottom right quarter is missing, with its centre at (0.75, 0.25).
// Taking it from the whole square gives x = (0.5 - 0.1875) / 0.75, about 0.417, and y = (0.5 -
// 0.0625) / 0.75, about 0.583.
INSTANTIATE_TEST_SUITE_P(Table, FillGeometryCases, ::testing::ValuesIn(FillCases), Testing::NameOfCase());

} // namespace
} // namespace Fenwold
