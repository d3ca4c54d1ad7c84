/*
 * Checks the two jobs of LocalClock: parsing date text strictly into ticks since 1970, and
 * standing in for the real time when pinned. The parser is driven by a table in which each row
 * holds either the expected seconds or nothing for a refusal. The pin is state shared through
 * static calls, so the clock test has to undo it.
 */
#include "platform/device/LocalClock.h"
#include "tests/platform/support/CaseNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace Fenwold;

namespace {

struct ParseCase {
    const char* text;
    std::optional<std::int64_t> seconds; // since 1970-01-01 00:00:00; nothing when refused
};

// The quotes make a leading space or an empty text visible in a failure message.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << '"' << (c.text ? c.text : "(null)") << '"';
}

class LocalClockParse : public ::testing::TestWithParam<ParseCase> {};

// Seconds in a day, 24 * 60 * 60.
constexpr std::int64_t Day = 86400;

} // namespace

TEST_P(LocalClockParse, ReadsTheDocumentedFormAndRefusesTheRest) {
    const ParseCase& c = GetParam();
    const std::optional<DateTime> parsed = LocalClock::Parse(c.text);
    if (c.seconds) {
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ticks, *c.seconds * DateTime::TicksPerSecond) << c.text;
    } else {
        EXPECT_FALSE(parsed.has_value()) << c.text;
    }
}

// Expected values can be checked by hand. 01:02:03 is 3600 + 120 + 3 = 3723 s. 2000-03-01 is 30 *
// 365 days plus 7 leap days, then 31 + 29 more, which makes 11017. The refused rows each break one
// rule, such as a field out of range, a missing digit or text left over.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalClockParse,
    ::testing::Values(
        ParseCase{"1970-01-01T00:00", 0}, ParseCase{"1970-01-01T00:00:00", 0},
        ParseCase{"1970-01-02 01:02:03", Day + 3723}, ParseCase{"2000-03-01T00:00", 11017 * Day},
        ParseCase{"2024-02-29T23:59:59", 19782 * Day + 86399}, // a leap day
        ParseCase{"1969-12-31T23:59", -60},                    // before the epoch
        ParseCase{"2023-02-29T00:00", std::nullopt},           // not a leap year
        ParseCase{"2024-04-31T00:00", std::nullopt},           // April has 30 days
        ParseCase{"2024-13-01T00:00", std::nullopt}, ParseCase{"2024-00-10T00:00", std::nullopt},
        ParseCase{"2024-01-01T24:00", std::nullopt}, ParseCase{"2024-01-01T10:60", std::nullopt},
        ParseCase{"2024-01-01T10:30:60", std::nullopt},
        ParseCase{"2024-01-01x10:30", std::nullopt},     // wrong separator
        ParseCase{"2024-01-01T10:30junk", std::nullopt}, // trailing text
        ParseCase{"2024-01-01T10:30:", std::nullopt}, ParseCase{"2024-01-01T10:30:15Z", std::nullopt},
        ParseCase{"2024-01-01T10", std::nullopt}, ParseCase{"2024-1-1T1:2", std::nullopt},
        ParseCase{"2024-01-01T-1:30", std::nullopt}, ParseCase{" 2024-01-01T10:30", std::nullopt},
        ParseCase{"", std::nullopt}),
    // The text alone can repeat once its separators are dropped: its place in the table tells apart.
    [](const ::testing::TestParamInfo<ParseCase>& info) {
        return "Case" + std::to_string(info.index) + "_" +
               ::Fenwold::Testing::CaseName(info.param.text ? info.param.text : "");
    });

TEST(LocalClock, APinnedClockStandsStillUntilAdvanced) {
    const DateTime at = *LocalClock::Parse("2024-05-01T12:00");
    LocalClock::Pin(at);
    EXPECT_EQ(LocalClock::Now(), at);
    // Only Advance moves a pinned clock, so the next reading must be exactly 90 s later, with no
    // tolerance.
    LocalClock::Advance(90 * DateTime::TicksPerSecond);
    EXPECT_EQ(LocalClock::Now().ticks, at.ticks + 90 * DateTime::TicksPerSecond);
    // Without this, later tests in the same process would go on reading the pinned time.
    LocalClock::Unpin();
    LocalClock::Advance(DateTime::TicksPerSecond); // no effect on the real clock
    EXPECT_GT(LocalClock::Now().ticks, at.ticks) << "the real clock is past 2024";
}
