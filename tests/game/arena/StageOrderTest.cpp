// The walk of won levels over the authored stages, for arenas of every shape: each
// authored stage once per round, stage index by stage index, then the start again.

#include "game/arena/StageOrder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Fenwold {
namespace {

struct Shape {
    const char* name;
    std::vector<int> stageCounts;
    std::vector<StagePlace> round;
};

void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.name;
}

class StageOrderShape : public ::testing::TestWithParam<Shape> {};

TEST_P(StageOrderShape, WinsWalkEveryAuthoredStageOnceThenStartAgain) {
    const Shape& shape = GetParam();
    const StageOrder order(shape.stageCounts);
    StagePlace place = order.First();
    std::vector<StagePlace> walked;
    for (std::size_t i = 0; i < shape.round.size(); ++i) {
        ASSERT_TRUE(order.Contains(place)) << place.arena << "," << place.stage;
        walked.push_back(place);
        place = order.Next(place);
    }
    EXPECT_EQ(place, order.First()) << "the round should be over";
    ASSERT_EQ(walked.size(), shape.round.size());
    for (std::size_t i = 0; i < walked.size(); ++i) {
        EXPECT_EQ(walked[i], shape.round[i]) << "win " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arenas, StageOrderShape,
    ::testing::Values(Shape{"LongThenShort", {3, 2}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
                      Shape{"ShortThenLong", {2, 3}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 2}}},
                      Shape{"EqualLengths", {2, 2}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
                      Shape{"OneArena", {3}, {{0, 0}, {0, 1}, {0, 2}}},
                      Shape{"OneStageEach", {1, 1, 1}, {{0, 0}, {1, 0}, {2, 0}}},
                      Shape{"Mixed", {1, 4, 2}, {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 2}, {1, 3}}},
                      // An arena with nothing to play is passed over, the first one included.
                      Shape{"EmptyArenas", {0, 2, 0}, {{1, 0}, {1, 1}}}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

struct Stray {
    const char* name;
    StagePlace saved;
    StagePlace settled;
};

class StageOrderStray : public ::testing::TestWithParam<Stray> {};

// A saved place that is not authored plays the next authored place of the walk after where
// it would stand, so the walk goes on rather than starting over.
TEST_P(StageOrderStray, SettlesOnTheNextAuthoredPlace) {
    const Stray& c = GetParam();
    const StageOrder order({2, 4});
    EXPECT_FALSE(order.Contains(c.saved));
    EXPECT_EQ(order.Settle(c.saved), c.settled);
}

INSTANTIATE_TEST_SUITE_P(
    Arenas, StageOrderStray,
    ::testing::Values(Stray{"StagePastAShortArena", {0, 2}, {1, 2}},
                      Stray{"ArenaPastTheList", {5, 1}, {1, 2}}, Stray{"PastEverything", {0, 9}, {0, 0}},
                      Stray{"NegativeArena", {-2, 1}, {0, 1}}, Stray{"NegativeStage", {1, -1}, {0, 0}}),
    [](const ::testing::TestParamInfo<Stray>& info) { return std::string(info.param.name); });

TEST(StageOrder, AnAuthoredPlaceSettlesOnItself) {
    const StageOrder order({2, 4});
    EXPECT_EQ(order.Settle({1, 3}), (StagePlace{1, 3}));
    EXPECT_EQ(order.Settle({0, 0}), (StagePlace{0, 0}));
}

} // namespace
} // namespace Fenwold
