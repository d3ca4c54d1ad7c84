// How the victory panel turns the level's completion into star fills.
#include "game/ui/VictoryUI.h"
#include "tests/platform/support/CaseNames.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <ostream>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

struct StarsCase {
    const char* name;
    float percent;
    // Points taken by each of the three stars (a fill of points / 33).
    std::array<int, 3> points;
};

void PrintTo(const StarsCase& c, std::ostream* out) {
    *out << c.name;
}

class VictoryStarsTest : public ::testing::TestWithParam<StarsCase> {};

TEST_P(VictoryStarsTest, EachStarTakesUpToThirtyThreePointsAtAThirtyThirdEach) {
    // A local copy, because TakeStarFill lowers the value it is given. The three calls share it,
    // so each star sees what the ones before it left.
    float percent = GetParam().percent;
    for (std::size_t star = 0; star < 3; ++star) {
        const float fill = VictoryUI::TakeStarFill(percent);
        EXPECT_NEAR(fill, float(GetParam().points[star]) / 33.0f, 1e-5f) << "star " << star;
    }
}

// With 50, the first star takes 33 and leaves 17 for the second, and the third gets nothing. With
// 10.5, the half point is rounded up and the first star takes 11.
INSTANTIATE_TEST_SUITE_P(
    Table, VictoryStarsTest,
    ::testing::Values(StarsCase{"AllDoneFillsThreeWithAPointLeft", 100.0f, {33, 33, 33}},
                      StarsCase{"HalfFillsOneAndSeventeenThirtyThirds", 50.0f, {33, 17, 0}},
                      StarsCase{"AFractionalPointCountsWhole", 10.5f, {11, 0, 0}},
                      StarsCase{"NothingDoneLeavesThemEmpty", 0.0f, {0, 0, 0}},
                      StarsCase{"NinetyNineFillsThree", 99.0f, {33, 33, 33}},
                      StarsCase{
                          "NotANumberFillsEveryStar", std::numeric_limits<float>::quiet_NaN(), {33, 33, 33}}),
    NameOfCase());

// Follows the remainder itself: 100 becomes 67, then 34, then 1. The table above can't show that
// last point, since it looks at the fills alone.
TEST(VictoryStars, AStarThatIsFullLeavesTheRestForTheNext) {
    float percent = 100.0f;
    VictoryUI::TakeStarFill(percent);
    EXPECT_FLOAT_EQ(percent, 67.0f);
    VictoryUI::TakeStarFill(percent);
    VictoryUI::TakeStarFill(percent);
    EXPECT_FLOAT_EQ(percent, 1.0f) << "one point left over";
}

} // namespace
