/*
 * Pins down what Random promises about its ranges and its seeding. Equal seeds must give equal
 * sequences, for an instance as for the global generator. Integer ranges leave out the second
 * bound, whichever way round the two are given, while float ranges may reach both. The generators
 * under test have fixed seeds, so a failure repeats on each run.
 */
#include "platform/core/Random.h"
#include "tests/platform/support/CaseNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <set>
#include <vector>

using namespace Fenwold;

// Integer and float draws alternate, so the two generators must stay in step across both
// overloads, and Seed() must wipe out the start from 7.
TEST(Random, TheSameSeedDrawsTheSameNumbers) {
    Random a(42);
    Random b(7);
    b.Seed(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
    }
    Random::SeedGlobal(5);
    const int first = Random::Global().Range(0, 1 << 30);
    Random::SeedGlobal(5);
    EXPECT_EQ(Random::Global().Range(0, 1 << 30), first);
}

struct IntRangeCase {
    int min;
    int max;
    std::set<int> possible; // every value the range can give; all are expected to show up
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IntRangeCase.
void PrintTo(const IntRangeCase& c, std::ostream* out) {
    *out << "[" << c.min << ", " << c.max << ")";
}

class RandomIntRange : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, GivesExactlyTheValuesOfTheRange) {
    const IntRangeCase& c = GetParam();
    Random random(3);
    std::set<int> seen;
    // With at most three possible values, 2000 draws leave practically no chance of missing one,
    // so the final comparison can demand the full set.
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(c.min, c.max);
        ASSERT_TRUE(c.possible.count(v)) << v << " out of range(" << c.min << ", " << c.max << ")";
        seen.insert(v);
    }
    EXPECT_EQ(seen, c.possible);
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomIntRange,
                         ::testing::Values(IntRangeCase{0, 3, {0, 1, 2}},       // upper bound excluded
                                           IntRangeCase{-2, 1, {-2, -1, 0}},    // negative bounds
                                           IntRangeCase{5, 5, {5}},             // equal bounds give min
                                           IntRangeCase{5, 6, {5}},             // a span of one
                                           IntRangeCase{3, 0, {3, 2, 1}},       // reversed: (max, min]
                                           IntRangeCase{-1, -4, {-1, -2, -3}}), // reversed, negative
                         [](const ::testing::TestParamInfo<IntRangeCase>& info) {
                             // The two bounds make up the whole test name, and names must be
                             // unique within the suite, so a new row needs a new pair.
                             return "From" + ::Fenwold::Testing::CaseName(info.param.min) + "To" +
                                    ::Fenwold::Testing::CaseName(info.param.max);
                         });

// The span from INT_MIN to INT_MAX is 4294967295, too large for an int. Seeing both signs shows
// that the draws are not stuck in one half.
TEST(Random, TheWidestIntRangeStaysInsideTheBounds) {
    Random random(11);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
        const int r = random.Range(INT_MAX, INT_MIN);
        ASSERT_GT(r, INT_MIN);
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangeIncludesBothBoundsInEitherOrder) {
    Random random(9);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 2000; ++i) {
        const float v = random.Range(1.0f, 2.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 2.0f);
        const float r = random.Range(2.0f, -1.0f);
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 2.0f);
        const float u = random.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}
