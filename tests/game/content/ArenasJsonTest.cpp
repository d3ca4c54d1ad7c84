/*
 * Runs the arenas.json reader alone, apart from the other content files, over the shipped file and
 * over copies with one thing broken. Each test parses the shipped file afresh; the bad cases then
 * edit the JSON tree in memory, and ArenasJson::Read fills a ConfigMaster while its messages
 * gather in a list. A bad case compares the whole list, so an extra follow-on message fails it
 * just as a missing one does. The edits pick arenas, stages and segments by index and the messages
 * quote shipped figures, so a change to arenas.json may call for a change in the table.
 */
#include "game/content/ArenasJson.h"
#include "game/content/ContentContext.h"
#include "game/content/JsonReader.h"
#include "game/data/ConfigMaster.h"
#include "game/support/ErrorLines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace Fenwold {
namespace {

using Json = JsonReader::Json;

// The label the messages start with. The file is opened through FENWOLD_CONTENT_DIR, so this text
// is not used as a path here.
constexpr const char* FileName = "content/arenas.json";

// Parses anew on each call, so a patch made by one case cannot reach another.
Json ShippedArenas() {
    std::ifstream stream(std::string(FENWOLD_CONTENT_DIR) + "/arenas.json", std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    std::vector<std::string> errors;
    std::optional<Json> document = JsonReader::Parse(text.str(), FileName, errors);
    // EXPECT, because ASSERT returns without a value and does not compile in a function that
    // returns one. After a failure the caller goes on with an empty object.
    EXPECT_TRUE(document.has_value() && errors.empty());
    return document.value_or(Json::object());
}

// Reads `document` as arenas.json into `config`; the messages.
std::vector<std::string> Read(const Json& document, ConfigMaster& config) {
    std::vector<std::string> errors;
    ContentContext context{config};
    ArenasJson::Read(JsonReader(document, FileName, errors), context);
    return errors;
}

using Testing::Indented;

TEST(ArenasJsonTest, ReadsTheShippedArenasWithTheirFurnishings) {
    ConfigMaster config;
    const std::vector<std::string> errors = Read(ShippedArenas(), config);
    ASSERT_TRUE(errors.empty()) << Indented(errors);
    // ASSERT, since the lines below index into the list.
    ASSERT_GE(config.arenas.size(), 2u);
    const ArenaData& first = config.arenas[0];
    EXPECT_TRUE(first.hasCutscene);
    EXPECT_GE(first.cutscene.path.size(), 3u);
    EXPECT_FLOAT_EQ(first.nav.cellSize, 0.3f);
    EXPECT_FLOAT_EQ(first.ground.size.x, 90.0f);
    for (const ArenaData& arena : config.arenas) {
        EXPECT_GE(arena.stages.size(), 2u);
        for (const StageData& stage : arena.stages) {
            SCOPED_TRACE(stage.name);
            // The cortege starts on the road unless told otherwise.
            EXPECT_EQ(stage.cortegeSpawn, stage.road.front().p0);
            EXPECT_GE(stage.towers.size(), 2u);
            EXPECT_FALSE(stage.spawnTriggers.empty());
            EXPECT_FALSE(stage.boosts.empty());
            // Counted over the whole stage, because the minimum is set per stage while the
            // captives are spread over its towers.
            int captives = 0;
            for (const StageData::Tower& tower : stage.towers) {
                captives += tower.captives;
                EXPECT_GE(tower.finish.size(), std::size_t(tower.captives));
            }
            // A higher minimum could not be met even with every captive of the stage freed.
            EXPECT_LE(stage.slaveFreedomMinimum, captives);
        }
    }
    const StageData::Boost& boost = first.stages[0].boosts[1];
    EXPECT_EQ(boost.kind, StageData::BoostKind::RepairKit);
}

// One edit of the shipped document and the complete list of messages it must give, in order.
struct BadArenaCase {
    const char* name;
    std::function<void(Json&)> patch;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const BadArenaCase& c, std::ostream* out) {
    *out << c.name;
}

class BadArenaTest : public ::testing::TestWithParam<BadArenaCase> {};

TEST_P(BadArenaTest, ReportsTheFaultWithItsPath) {
    Json document = ShippedArenas();
    GetParam().patch(document);
    ConfigMaster config;
    // The text after EXPECT_EQ is evaluated on a failure only, so passing cases do not pay for the
    // second Read.
    EXPECT_EQ(Read(document, config), GetParam().expected) << "got:" << Indented(Read(document, config));
}

// Returns a reference into the document, so a patch that assigns through it changes the document
// itself.
Json& Stage(Json& document, int arena, int stage) {
    return document["arenas"][std::size_t(arena)]["stages"][std::size_t(stage)];
}

const BadArenaCase BadArenaCases[] = {
    {"TooFewFinishPlaces",
     [](Json& j) { Stage(j, 0, 0)["towers"][0]["finish"].erase(2); },
     {"content/arenas.json: arenas[0].stages[0].towers[0].finish: expected a finish place for every captive: "
      "at least 3, got 2"}},
    {"MinimumAboveTheCaptives",
     [](Json& j) { Stage(j, 0, 0)["slaveFreedomMinimum"] = 6; },
     {"content/arenas.json: arenas[0].stages[0].slaveFreedomMinimum: expected at most 5, the captives held "
      "by "
      "the stage's towers, got 6"}},
    {"TowerOffTheGround",
     [](Json& j) {
         // x 60 is past the edge at 45 while z 10 is well inside -20 to 110: one axis outside is
         // enough.
         Stage(j, 1, 1)["towers"][1]["position"] = Json::array({60, 0, 10});
     },
     {"content/arenas.json: arenas[1].stages[1].towers[1].position: expected a point on the arena's ground "
      "(x "
      "-45 to 45, z -20 to 110), got [60, 0, 10]"}},
    {"RoadLeavesTheGround",
     [](Json& j) {
         // Moves a middle control point, so the segment keeps both ends and still joins its
         // neighbours. The curve is drawn towards x 150 without reaching it, and the message names
         // a place on the curve, x 50.02, beyond the edge at 45. Checking the ends alone would
         // miss this.
         Stage(j, 0, 1)["road"][3][2] = Json::array({150, 0, 76});
     },
     {"content/arenas.json: arenas[0].stages[1].road[3]: expected the road to stay on the arena's ground (x "
      "-45 "
      "to 45, z -20 to 120), it leaves it near [50.02495, 0, 69.449356]"}},
    {"TriggerOnAMissingSegment",
     [](Json& j) { Stage(j, 0, 0)["spawnTriggers"][0]["segment"] = 3; },
     {"content/arenas.json: arenas[0].stages[0].spawnTriggers[0].segment: expected an integer from 0 to 2, "
      "got "
      "3"}},
    {"TriggerPastTheSegmentEnd",
     [](Json& j) { Stage(j, 0, 0)["spawnTriggers"][1]["t"] = 1.5; },
     {"content/arenas.json: arenas[0].stages[0].spawnTriggers[1].t: expected a number from 0 to 1, got 1.5"}},
    {"UnknownBoostKind",
     [](Json& j) { Stage(j, 1, 0)["boosts"][0]["kind"] = "chest"; },
     {"content/arenas.json: arenas[1].stages[0].boosts[0].kind: expected \"box\" or \"repairKit\", got "
      "\"chest\""}},
    {"CutsceneArenaWithoutItsRide",
     [](Json& j) { j["arenas"][0].erase("cutscene"); },
     {"content/arenas.json: arenas[0].cutscene: missing required field (the arena has a cutscene)"}},
    {"RideTooShort",
     [](Json& j) { j["arenas"][0]["cutscene"]["path"].erase(2); },
     {"content/arenas.json: arenas[0].cutscene.path: expected at least 3 waypoints (the ride runs over path "
      "positions 0 to 2), got 2"}},
    {"GroundSizeOfThreeNumbers",
     [](Json& j) {
         j["arenas"][1]["ground"]["size"] = Json::array({90, 1, 130});
     },
     {"content/arenas.json: arenas[1].ground.size: expected a size [x, z]"}},
    {"NavigationSlopeTooSteep",
     [](Json& j) { j["arenas"][0]["nav"]["maxSlope"] = 95; },
     {"content/arenas.json: arenas[0].nav.maxSlope: expected a number from 0 to 89, got 95"}},
    {"FlatObstacle",
     [](Json& j) {
         // Two good sizes do not make up for the zero height.
         Stage(j, 1, 0)["obstacles"][0]["size"] = Json::array({3, 0, 3});
     },
     {"content/arenas.json: arenas[1].stages[0].obstacles[0].size: expected three sizes above 0, got [3, 0, "
      "3]"}},
    {"MisspelledSpawnPointField",
     [](Json& j) { Stage(j, 0, 2)["spawnTriggers"][0]["points"][0]["enemyTeir"] = 2; },
     {"content/arenas.json: arenas[0].stages[2].spawnTriggers[0].points[0].enemyTeir: unknown field (known "
      "fields: position, enemyTier, enemyCount)"}},
    {"WorldColourPastWhite",
     [](Json& j) {
         j["arenas"][1]["world"]["sky"] = Json::array({0.5, 1.2, 0.5});
     },
     {"content/arenas.json: arenas[1].world.sky: expected a colour [r, g, b] of numbers from 0 to 1"}},
    {"UnknownScenery",
     [](Json& j) { j["arenas"][0]["world"]["scenery"] = "jungle"; },
     {"content/arenas.json: arenas[0].world.scenery: expected \"meadow\", \"dunes\", \"frost\" or \"none\", "
      "got "
      "\"jungle\""}},
    {"SunWithoutADirection",
     [](Json& j) {
         // A vector of length zero points nowhere and cannot be normalized.
         j["arenas"][1]["world"]["light"] = Json::array({0, 0, 0});
     },
     {"content/arenas.json: arenas[1].world.light: expected a direction, not [0, 0, 0]"}},
    {"RageMeterThatNeverFills",
     [](Json& j) {
         // Replaces the whole rage object, not one field of it. The single expected message means
         // that a rage object holding just maxValue draws no complaint about other fields.
         j["rage"] = Json{{"maxValue", 0}};
     },
     {"content/arenas.json: rage.maxValue: expected a number from 0.1 to 600, got 0"}},
};

// The case name becomes the end of the test name, so it must be unique in the table and hold
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(ArenasJson, BadArenaTest, ::testing::ValuesIn(BadArenaCases),
                         [](const ::testing::TestParamInfo<BadArenaCase>& info) { return info.param.name; });

} // namespace
} // namespace Fenwold
