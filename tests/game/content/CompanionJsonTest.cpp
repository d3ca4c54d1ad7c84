/*
 * Checks the companion's settings through the full content loader: first the shipped values, then
 * what is reported when companion.json is broken or absent. A bad case patches the file inside its
 * own copy of the content folder and runs ContentLoader::Validate on that folder. Exactly one
 * error must come back, so the patch may not upset any other file either, and the error must begin
 * with the case's message.
 */
#include "game/content/ContentLoader.h"
#include "game/data/CompanionData.h"
#include "game/support/ErrorLines.h"
#include "game/support/PatchedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace Fenwold;
namespace fs = std::filesystem;

namespace {

using Testing::Joined;

// Pins the shipped figures, so retuning the companion means changing them here too. Exact
// comparison of the float is fine, as 30 has an exact binary form.
TEST(CompanionContentTest, TheShippedCompanionStaysThirtySecondsAndHealsATenthEveryFive) {
    const ContentLoader::Result content = ContentLoader::Load(FENWOLD_CONTENT_DIR);
    ASSERT_TRUE(content.Ok()) << Joined(content.errors);
    const CompanionData& companion = content.config->companion;
    EXPECT_EQ(companion.healer.timePlay, 30.0f);
    EXPECT_EQ(companion.healer.timeBetweenHeal, 5);
    EXPECT_EQ(companion.healer.percentHeal, 10);
    // Stricter than the loader, which accepts a price of 0.
    EXPECT_GT(companion.price, 0);
    // Beside the convoy in the level: to its side, above the army's heads.
    EXPECT_GT(std::abs(companion.escortOffset.x), 2.0f);
    // The height is compared without abs: an offset below the convoy must fail, whereas either
    // side of it will do.
    EXPECT_GT(companion.escortOffset.y, 2.0f);
}

// The message is the beginning of the expected error, not all of it, so a case may leave out the
// value that was found.
struct BadCompanionCase {
    const char* name;
    std::function<void(nlohmann::json&)> patch;
    const char* message;
};

void PrintTo(const BadCompanionCase& c, std::ostream* out) {
    *out << c.name;
}

// A copy of the shipped content in a temporary folder, companion.json patched per test.
class BadCompanionTest : public ::testing::TestWithParam<BadCompanionCase> {
protected:
    fs::path Dir() const { return _content.dir(); }
    // Const because it changes the file on disk and not the fixture.
    void Patch(const std::function<void(nlohmann::json&)>& patch) const {
        _content.Patch("companion.json", patch);
    }

private:
    // GoogleTest builds a new fixture for each test, so every case starts from an unpatched copy.
    Testing::PatchedContent _content;
};

TEST_P(BadCompanionTest, ReportsTheFaultWithItsFileAndField) {
    Patch(GetParam().patch);
    const std::vector<std::string> errors = ContentLoader::Validate(Dir());
    // ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    // rfind with position 0 can match at the very start only, which makes it a "starts with"
    // check.
    EXPECT_EQ(errors.front().rfind(GetParam().message, 0), 0u) << errors.front();
}

// Type and range are told apart: an interval of 2.5 is refused as not an integer, with no range
// named, while 0 is an integer and is refused for lying outside 1 to 3600. The case named
// HoverWhereItAppears copies one valid point over another, so the fault lies in the pair and not
// in either field.
INSTANTIATE_TEST_SUITE_P(
    Companion, BadCompanionTest,
    ::testing::Values(
        BadCompanionCase{"NoTimePlay", [](nlohmann::json& j) { j.erase("timePlay"); },
                         "content/companion.json: timePlay: missing required field"},
        BadCompanionCase{"TimePlayUnderASecond", [](nlohmann::json& j) { j["timePlay"] = 0.4; },
                         "content/companion.json: timePlay: expected a number from 1 to 3600"},
        BadCompanionCase{"HealIntervalAsFraction", [](nlohmann::json& j) { j["timeBetweenHeal"] = 2.5; },
                         "content/companion.json: timeBetweenHeal: expected an integer"},
        BadCompanionCase{"HealIntervalZero", [](nlohmann::json& j) { j["timeBetweenHeal"] = 0; },
                         "content/companion.json: timeBetweenHeal: expected an integer from 1 to 3600"},
        BadCompanionCase{"PercentPastAHundred", [](nlohmann::json& j) { j["percentHeal"] = 101; },
                         "content/companion.json: percentHeal: expected an integer from 0 to 100"},
        BadCompanionCase{"PriceAsText", [](nlohmann::json& j) { j["price"] = "300"; },
                         "content/companion.json: price: expected an integer"},
        BadCompanionCase{"NegativePrice", [](nlohmann::json& j) { j["price"] = -1; },
                         "content/companion.json: price: expected an integer from 0 to 1000000"},
        BadCompanionCase{"SpawnOfTwoAxes",
                         [](nlohmann::json& j) {
                             // The braces make a JSON array of two numbers; they would make an
                             // object only if they held pairs starting with a string.
                             j["spawnPosition"] = {1, 2};
                         },
                         "content/companion.json: spawnPosition: expected a point [x, y, z]"},
        BadCompanionCase{"HoverWhereItAppears",
                         [](nlohmann::json& j) { j["finishPosition"] = j["spawnPosition"]; },
                         "content/companion.json: finishPosition: expected a point away from spawnPosition"},
        BadCompanionCase{"EscortOffsetAsText", [](nlohmann::json& j) { j["escortOffset"] = "left"; },
                         "content/companion.json: escortOffset: expected a point [x, y, z]"},
        BadCompanionCase{"MisspelledField", [](nlohmann::json& j) { j["percentHeall"] = 10; },
                         "content/companion.json: percentHeall"},
        BadCompanionCase{"NotAnObject", [](nlohmann::json& j) { j = nlohmann::json::array(); },
                         "content/companion.json: expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole list is compared here, so a missing file must give this one message and no complaints
// about the fields it would have held.
TEST(CompanionContentTest, AMissingFileIsNamed) {
    const Testing::PatchedContent content;
    content.Remove("companion.json");
    const std::vector<std::string> errors = ContentLoader::Validate(content.dir());
    EXPECT_EQ(errors, std::vector<std::string>{"content/companion.json: file not found"});
}

} // namespace
