/*
 * Tests the content loader over a whole folder: the shipped files load into a consistent
 * configuration, and edited copies give exact error lists. ContentFolder supplies a copy that a
 * test changes either as a JSON tree or as raw text before calling Load or Validate. Load returns
 * a configuration or errors and also hands the creature lookup to the save records, while Validate
 * returns the errors alone. Creature kinds are compared by pointer throughout, because lists,
 * upgrades and enemy slots must all refer to the one object the configuration owns. Many expected
 * messages quote shipped names, counts and positions, so they move with the content.
 */
#include "game/content/ContentLoader.h"
#include "game/content/JsonReader.h"
#include "game/data/PlayerDataManager.h"
#include "game/support/ErrorLines.h"
#include "game/support/FreshProcess.h"
#include "game/support/PatchedContent.h"
#include "platform/storage/Storage.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;
using Json = JsonReader::Json;

using Testing::Indented;

// The content copy these tests edit. Patches keep each file's field order, so the errors
// come out in the order a designer reads them.
class ContentFolder : public Testing::PatchedContent {
public:
    fs::path Dir() const { return dir(); }
    // Hides the base class's Patch and settles its document type, so callers can pass a plain
    // lambda. The call has to be qualified: an unqualified Patch would find this function, which
    // is no template.
    void Patch(const std::string& file, const std::function<void(Json&)>& patch) const {
        PatchedContent::Patch<Json>(file, patch);
    }
};

// Replaces the first occurrence only. If the text is not there the test fails on the spot with the
// text it looked for, so a reformatted content file does not show up merely as a puzzling
// difference in the errors. The text is then returned unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "no \"" << from << "\" in the file";
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Approximates the length of a road by 100 straight chords per Bezier segment. Chords cut the
// corners of a curve, so the result is never above the true length apart from rounding. An empty
// road gives 0, and a gap between two segments would not be counted, as each starts again from its
// own p0.
float RoadLength(const std::vector<RoadSegment>& road) {
    float length = 0.0f;
    for (const RoadSegment& s : road) {
        glm::vec3 previous = s.p0;
        // Starts at 1 because p0 is already the previous point. The last step has t exactly 1 and
        // u 0, so the sum ends on p3.
        for (int i = 1; i <= 100; ++i) {
            const float t = static_cast<float>(i) / 100.0f;
            const float u = 1.0f - t;
            // The cubic Bezier formula, whose four weights add up to 1. Halfway, at t 0.5, they
            // are 1/8, 3/8, 3/8 and 1/8.
            const glm::vec3 point =
                u * u * u * s.p0 + 3.0f * u * u * t * s.p1 + 3.0f * u * t * t * s.p2 + t * t * t * s.p3;
            length += glm::length(point - previous);
            previous = point;
        }
    }
    return length;
}

// Besides being free of errors, the shipped content must meet demands of its own, such as rising
// rewards and roads of a playable length. A failure further down can therefore mean that the
// content changed, not that the loader broke.
TEST(ContentLoaderTest, TheShippedContentIsValidAndComplete) {
    const ContentLoader::Result content = ContentLoader::Load(FENWOLD_CONTENT_DIR);
    // Stops here on errors, because content.config is dereferenced below.
    ASSERT_TRUE(content.Ok()) << Indented(content.errors);
    EXPECT_TRUE(ContentLoader::Validate(FENWOLD_CONTENT_DIR).empty());
    const ConfigMaster& config = *content.config;

    // Both tier lists are upgrade chains in list order, tier by tier, ending without upgrade.
    for (const auto* list :
         {&config.creatures.meleeCreaturesVisuals, &config.creatures.rangedCreaturesVisuals}) {
        ASSERT_GE(list->size(), 3u);
        for (std::size_t i = 0; i < list->size(); ++i) {
            const CreatureData* kind = (*list)[i];
            // The same object and not merely an equal one: a copy in the list would miss changes
            // made through the catalogue.
            EXPECT_EQ(kind, config.FindCreature(kind->creatureID));
            // The tier doubles as the index into the list, so a gap or a repeated tier breaks the
            // chain.
            EXPECT_EQ(kind->tier, static_cast<int>(i)) << kind->creatureID;
            // The last entry has no successor and must upgrade to nothing. In the melee list
            // Militia leads to Swordsman, Swordsman to Champion, and Champion to null.
            const CreatureData* next = i + 1 < list->size() ? (*list)[i + 1] : nullptr;
            EXPECT_EQ(kind->upgradedCreature, next) << kind->creatureID;
        }
    }
    // Army stats go by melee tier, so a shorter list would leave the top tiers without an entry.
    EXPECT_GE(config.creatures.GetArmyStats().size(), config.creatures.meleeCreaturesVisuals.size());

    const LevelConfig& levels = config.levels;
    ASSERT_GE(levels.stuffPerLevels.size(), 5u);
    for (int level = 1; level <= levels.levelsCount(); ++level) {
        // Strictly greater: two neighbouring levels with the same reward fail. The loop starts at
        // 1 so that the level below it exists.
        EXPECT_GT(levels.GetWinIncomeForThisLevel(level), levels.GetWinIncomeForThisLevel(level - 1));
        // The slot count holds whatever number of enemies the file lists, since the loader pads or
        // cuts the list.
        EXPECT_EQ(levels.GetEnemiesForThisLevel(level).size(), StuffPerLevel::EnemySlots);
    }
    // With none bought yet, the price is the initial cost with no step added.
    EXPECT_EQ(config.creatureCostProgression.GetPriceForCount(0), config.creatureCostProgression.initialCost);
    EXPECT_FALSE(config.environment.environments.empty());
    EXPECT_GE(config.cortege.HealthBasic, 500);

    ASSERT_GE(config.arenas.size(), 2u);
    for (const ArenaData& arena : config.arenas) {
        EXPECT_GE(arena.stages.size(), 2u) << arena.name;
        EXPECT_LE(arena.stages.size(), 3u) << arena.name;
        for (const StageData& stage : arena.stages) {
            // Measured along the curve, not between the ends, so a winding road counts at its full
            // length.
            const float length = RoadLength(stage.road);
            EXPECT_GE(length, 60.0f) << stage.name;
            EXPECT_LE(length, 120.0f) << stage.name;
        }
    }
}

// Kinds are handed around as raw pointers, which are good for as long as some shared pointer still
// holds the configuration.
TEST(ContentLoaderTest, KindReferencesStayValidWhileTheConfigurationLives) {
    std::shared_ptr<const ConfigMaster> config = ContentLoader::Load(FENWOLD_CONTENT_DIR).config;
    ASSERT_NE(config, nullptr);
    const CreatureData* base = config->creatures.meleeCreaturesVisuals.at(0);
    // The configuration is shared; the first owner going away keeps the kinds alive.
    std::shared_ptr<const ConfigMaster> holder = config;
    // Drops the first owner before the pointers are followed; holder is now what keeps the kinds
    // in place.
    config.reset();
    ASSERT_NE(base->upgradedCreature, nullptr);
    EXPECT_EQ(base->upgradedCreature, holder->creatures.meleeCreaturesVisuals.at(1));
    // The one value changed at run time.
    base->unlocked = true;
    // Finding the change through the catalogue shows that base and the catalogue's entry are one
    // object. The assignment goes through a pointer to const, so it compiles only because the
    // field is mutable.
    EXPECT_TRUE(holder->FindCreature(base->creatureID)->unlocked);
}

// A loaded configuration is what save records resolve their board cells against; a mere
// validation leaves the lookup alone.
TEST(ContentLoaderTest, LoadingHandsTheKindLookupToTheSaveRecord) {
    Testing::FreshProcess process;
    ASSERT_TRUE(process.Begin("lookup"));

    ASSERT_TRUE(ContentLoader::Validate(FENWOLD_CONTENT_DIR).empty());
    const std::shared_ptr<const ConfigMaster> config = ContentLoader::Load(FENWOLD_CONTENT_DIR).config;
    ASSERT_NE(config, nullptr);
    const CreatureData* swordsman = config->FindCreature("Swordsman");
    PlayerData record(0, 0);
    // One filled cell and one empty one, so the round trip covers both.
    record.playerArmy = {swordsman, nullptr};
    // Written straight to storage, so that the Load below has to turn the saved text back into a
    // kind.
    ASSERT_TRUE(Storage::Write(PlayerDataManager::FileName, record.ToJson()));

    PlayerDataManager::Load();
    // Compared by pointer: the cell must come back as the kind of this very configuration, not as
    // a lookalike.
    const std::vector<const CreatureData*> expected = {swordsman, nullptr};
    EXPECT_EQ(PlayerDataManager::SaveFile().playerArmy, expected);

    // Validate does not hand over a lookup: without one, cells read as empty.
    PlayerDataManager::SetCreatureLookup(nullptr);
    // Runs after the lookup was cleared. If Validate installed one, the Swordsman would be found
    // again by the Load that follows.
    ASSERT_TRUE(ContentLoader::Validate(FENWOLD_CONTENT_DIR).empty());
    PlayerDataManager::Load();
    // The army keeps its two cells; the one that held the Swordsman now reads as null instead of
    // being dropped.
    EXPECT_EQ(PlayerDataManager::SaveFile().playerArmy, std::vector<const CreatureData*>(2, nullptr));

    process.End();
}

// Covers the three shapes an enemy list can have: too long, too short with a hole in it, and
// absent.
TEST(ContentLoaderTest, EnemyListsAreBroughtToFifteenSlotsAtLoad) {
    ContentFolder folder;
    folder.Patch("levels.json", [](Json& levels) {
        Json twenty = Json::array();
        for (int i = 0; i < 20; ++i) {
            // Goblins fill slots 0 to 14 and Trolls the five beyond, so a cut at the wrong end
            // would leave Trolls in the result.
            twenty.push_back(i < 15 ? "Goblin" : "Troll");
        }
        levels["stuffPerLevels"][0]["enemies"] = twenty;
        // The null in the middle is an empty slot and must keep its place, so that the Goblin
        // stays in slot 2 and does not move up to slot 1.
        levels["stuffPerLevels"][1]["enemies"] = Json::array({"Orc", nullptr, "Goblin"});
        // With no list at all the level loads without an error and gets fifteen empty slots.
        levels["stuffPerLevels"][2].erase("enemies");
    });
    const ContentLoader::Result content = ContentLoader::Load(folder.Dir());
    ASSERT_TRUE(content.Ok()) << Indented(content.errors);
    const ConfigMaster& config = *content.config;
    const CreatureData* goblin = config.FindCreature("Goblin");

    // Fifteen pointers to the one Goblin kind; the slots share it.
    EXPECT_EQ(config.levels.GetEnemiesForThisLevel(0), std::vector<const CreatureData*>(15, goblin));

    std::vector<const CreatureData*> padded(15, nullptr);
    padded[0] = config.FindCreature("Orc");
    padded[2] = goblin;
    EXPECT_EQ(config.levels.GetEnemiesForThisLevel(1), padded);

    EXPECT_EQ(config.levels.GetEnemiesForThisLevel(2), std::vector<const CreatureData*>(15, nullptr));
}

// One fault per case, and exactly the messages it should produce: no fewer, and no
// follow-on errors from the same fault. An expected message ending in '*' is a prefix (the
// parser's own wording follows it).
struct BadContentCase {
    const char* name;
    // The file that is edited, which need not be the file that is blamed. Setting the Raider's
    // health to 1 in creatures.json is reported against the enemyKinds of arenas.json.
    const char* file;
    // Changes the parsed tree, for faults that are still well-formed JSON. Null in the cases that
    // use edit.
    std::function<void(Json&)> patch;
    // Changes the raw text, for what a tree cannot hold: broken syntax, an empty file, a field
    // given twice or a number like 1e400. Null in the cases that use patch.
    std::function<std::string(std::string)> edit;
    // In the order the loader reports them, since the lists are compared position by position.
    std::vector<std::string> expected;
};

// Makes GoogleTest show a case by its name instead of its raw bytes.
void PrintTo(const BadContentCase& c, std::ostream* out) {
    *out << c.name;
}

// Compares count, order and text. The count is checked first, which also makes expected[i] valid
// in the loop.
bool Matches(const std::vector<std::string>& errors, const std::vector<std::string>& expected) {
    if (errors.size() != expected.size()) {
        return false;
    }
    for (std::size_t i = 0; i < errors.size(); ++i) {
        const std::string& want = expected[i];
        // The emptiness check comes first because back() on an empty string is undefined.
        const bool prefix = !want.empty() && want.back() == '*';
        // The star is cut off before comparing, and rfind from position 0 then accepts a match at
        // the start of the error only. Without a star the two texts must be equal.
        const bool same =
            prefix ? errors[i].rfind(want.substr(0, want.size() - 1), 0) == 0 : errors[i] == want;
        if (!same) {
            return false;
        }
    }
    return true;
}

class BadContentTest : public ::testing::TestWithParam<BadContentCase> {};

TEST_P(BadContentTest, ReportsTheFaultWithItsFileAndPath) {
    const BadContentCase& c = GetParam();
    ContentFolder folder;
    // An empty std::function tests false, so a null entry in the table skips its step.
    if (c.patch) {
        folder.Patch(c.file, c.patch);
    }
    if (c.edit) {
        folder.Edit(c.file, c.edit);
    }
    // Load and not Validate, so that the missing configuration can be checked as well as the
    // messages.
    const ContentLoader::Result content = ContentLoader::Load(folder.Dir());
    EXPECT_FALSE(content.Ok());
    // One error anywhere withholds the whole configuration; there is no half-filled one to use by
    // mistake.
    EXPECT_EQ(content.config, nullptr);
    EXPECT_TRUE(Matches(content.errors, c.expected))
        << "expected:" << Indented(c.expected) << "\ngot:" << Indented(content.errors);
}

// The numbers follow from the shipped content. With six levels the valid indices are 0 to 5, so
// levelAfterMax fails at 6, the count itself, as well as at -1. An Archer's shot at speed 35
// living 3 seconds flies 105 units, short of its range of 110; a Goblin's flies 25 x 0.3 = 7.5,
// short of 8. A tier of 0 for the Swordsman breaks the step into it, the step out of it and its
// place in the list, hence three messages for one edit.
const BadContentCase BadContentCases[] = {
    {"MalformedJson",
     "levels.json",
     nullptr,
     [](std::string) { return std::string("{\n  \"levelAfterMax\": 2,\n  \"stuffPerLevels\": [ }\n"); },
     {"content/levels.json: line 3, column 23: syntax error while parsing value*"}},
    {"AFileLargerThanAContentFileMayBe",
     "lobby.json",
     nullptr,
     [](std::string text) { return text + std::string(JsonReader::MaxFileSize, ' '); },
     {"content/lobby.json: larger than 16777216 bytes, the most a content file may hold"}},
    {"EmptyFile",
     "environment.json",
     nullptr,
     [](std::string) { return std::string(); },
     {"content/environment.json: line 1, column 1: syntax error while parsing value - unexpected end of "
      "input*"}},
    {"WrongType",
     "levels.json",
     [](Json& j) { j["stuffPerLevels"][3]["levelModifiers"]["winReward"] = "lots"; },
     nullptr,
     {"content/levels.json: stuffPerLevels[3].levelModifiers.winReward: expected an integer"}},
    {"FractionalInteger",
     "cortege.json",
     [](Json& j) { j["HealthBasic"] = 1000.5; },
     nullptr,
     {"content/cortege.json: HealthBasic: expected an integer"}},
    {"ObjectExpected",
     "creatures.json",
     [](Json& j) { j["kinds"]["Archer"]["stats"] = 12; },
     nullptr,
     {"content/creatures.json: kinds.Archer.stats: expected an object"}},
    {"MissingRequiredField",
     "creatures.json",
     [](Json& j) { j["kinds"]["Archer"]["stats"].erase("health"); },
     nullptr,
     {"content/creatures.json: kinds.Archer.stats.health: missing required field"}},
    {"UnknownEnemy",
     "levels.json",
     [](Json& j) { j["stuffPerLevels"][1]["enemies"][2] = "Gobiln"; },
     nullptr,
     {"content/levels.json: stuffPerLevels[1].enemies[2]: unknown creature kind \"Gobiln\" (not listed in "
      "creatures.json)"}},
    {"UnknownUpgrade",
     "creatures.json",
     [](Json& j) { j["kinds"]["Archer"]["upgradedCreature"] = "Marksmann"; },
     nullptr,
     {"content/creatures.json: kinds.Archer.upgradedCreature: unknown creature kind \"Marksmann\" (not "
      "listed in "
      "creatures.json)"}},
    {"UnknownCortegeKind",
     "cortege.json",
     [](Json& j) { j["CreatureData"] = 7; },
     nullptr,
     {"content/cortege.json: CreatureData: expected a creature kind name or null"}},
    {"UpgradeLoop",
     "creatures.json",
     [](Json& j) { j["kinds"]["Champion"]["upgradedCreature"] = "Militia"; },
     nullptr,
     {"content/creatures.json: kinds.Militia.upgradedCreature: the upgrade chain loops: Militia -> Swordsman "
      "-> "
      "Champion -> Militia"}},
    // A merge records the tier it reached and the catalogue shows the list's entry of it: a
    // tier-0 Swordsman would show no card and record nothing.
    {"TiersThatDoNotRiseAlongTheChain",
     "creatures.json",
     [](Json& j) { j["kinds"]["Swordsman"]["tier"] = 0; },
     nullptr,
     {"content/creatures.json: kinds.Militia.upgradedCreature: \"Swordsman\" has tier 0; the upgrade of a "
      "tier 0 "
      "kind is of tier 1",
      "content/creatures.json: kinds.Swordsman.upgradedCreature: \"Champion\" has tier 2; the upgrade of a "
      "tier 0 "
      "kind is of tier 1",
      "content/creatures.json: meleeCreaturesVisuals[1]: \"Swordsman\" has tier 0; entry 1 of the chain is "
      "of "
      "tier 1"}},
    {"AListOutOfChainOrder",
     "creatures.json",
     [](Json& j) { j["kinds"]["Slinger"]["upgradedCreature"] = nullptr; },
     nullptr,
     {"content/creatures.json: rangedCreaturesVisuals[1]: out of chain order: \"Slinger\" upgrades to "
      "nothing, "
      "not \"Archer\""}},
    {"EmptyMeleeList",
     "creatures.json",
     [](Json& j) { j["meleeCreaturesVisuals"] = Json::array(); },
     nullptr,
     {"content/creatures.json: meleeCreaturesVisuals: expected at least one melee creature kind"}},
    {"EmptyRangedList",
     "creatures.json",
     [](Json& j) { j["rangedCreaturesVisuals"] = Json::array(); },
     nullptr,
     {"content/creatures.json: rangedCreaturesVisuals: expected at least one ranged creature kind"}},
    {"MeleeKindInRangedList",
     "creatures.json",
     [](Json& j) { j["rangedCreaturesVisuals"][1] = "Swordsman"; },
     nullptr,
     {"content/creatures.json: rangedCreaturesVisuals[1]: \"Swordsman\" is not a ranged kind: its "
      "rangeCreature "
      "is 3, ranged kinds have at least 100"}},
    {"RangedShotShortOfItsRange",
     "creatures.json",
     [](Json& j) { j["kinds"]["Archer"]["stats"]["projectileLifeTime"] = 3.0; },
     nullptr,
     {"content/creatures.json: kinds.Archer.stats.projectileLifeTime: the projectile flies 105 units "
      "(projectileSpeed 35 x projectileLifeTime 3), short of the kind's rangeCreature 110; raise either"}},
    {"MeleeShotShortOfItsCortegeRange",
     "creatures.json",
     [](Json& j) { j["kinds"]["Goblin"]["stats"]["rangeCortege"] = 8; },
     nullptr,
     {"content/creatures.json: kinds.Goblin.stats.projectileLifeTime: the projectile flies 7.5 units "
      "(projectileSpeed 25 x projectileLifeTime 0.3), short of the kind's rangeCortege 8; raise either"}},
    {"ArmyStatsShorterThanMeleeList",
     "creatures.json",
     [](Json& j) { j["armyStats"].erase(2); },
     nullptr,
     {"content/creatures.json: armyStats: expected one entry per melee tier, at least 3, found 2"}},
    {"EmptyLevelList",
     "levels.json",
     [](Json& j) { j["stuffPerLevels"] = Json::array(); },
     nullptr,
     {"content/levels.json: stuffPerLevels: expected at least one level entry"}},
    {"LevelAfterMaxPastTheEnd",
     "levels.json",
     [](Json& j) { j["levelAfterMax"] = 6; },
     nullptr,
     {"content/levels.json: levelAfterMax: expected the index of a level entry, from 0 to 5, got 6"}},
    {"LevelAfterMaxNegative",
     "levels.json",
     [](Json& j) { j["levelAfterMax"] = -1; },
     nullptr,
     {"content/levels.json: levelAfterMax: expected the index of a level entry, from 0 to 5, got -1"}},
    {"EmptyEnvironments",
     "environment.json",
     [](Json& j) { j["environments"] = Json::array(); },
     nullptr,
     {"content/environment.json: environments: expected at least one environment"}},
    {"LoseRatioBelowRange",
     "levels.json",
     [](Json& j) { j["stuffPerLevels"][0]["levelModifiers"]["loseRewardRatio"] = 0.05; },
     nullptr,
     {"content/levels.json: stuffPerLevels[0].levelModifiers.loseRewardRatio: expected a number from 0.1 to "
      "1, "
      "got 0.05"}},
    {"LoseRatioAboveRange",
     "levels.json",
     [](Json& j) { j["stuffPerLevels"][0]["levelModifiers"]["loseRewardRatio"] = 1.5; },
     nullptr,
     {"content/levels.json: stuffPerLevels[0].levelModifiers.loseRewardRatio: expected a number from 0.1 to "
      "1, "
      "got 1.5"}},
    {"ModifierFactorAboveRange",
     "levels.json",
     [](Json& j) { j["stuffPerLevels"][4]["enemiesModifiers"]["damageMod"] = 1.2; },
     nullptr,
     {"content/levels.json: stuffPerLevels[4].enemiesModifiers.damageMod: expected a number from 0 to 1, got "
      "1.2"}},
    {"MisspelledField",
     "levels.json",
     [](Json& j) {
         // Renames the field while keeping its value. The misspelling alone is reported, with no
         // second message that winReward is missing.
         Json& modifiers = j["stuffPerLevels"][2]["levelModifiers"];
         modifiers["winReard"] = modifiers["winReward"];
         modifiers.erase("winReward");
     },
     nullptr,
     {"content/levels.json: stuffPerLevels[2].levelModifiers.winReard: unknown field (known fields: "
      "creatureCostMultiplier, winReward, loseRewardRatio)"}},
    {"DuplicateField",
     "cortege.json",
     nullptr,
     [](std::string text) {
         // Done on the text because a parsed object holds one value per name, so the repetition
         // would be gone before the file was written. The two values differ, but the message
         // concerns the name alone.
         return Replaced(text, "\"HealthBasic\": 1000,", "\"HealthBasic\": 1000, \"HealthBasic\": 900,");
     },
     {"content/cortege.json: HealthBasic: duplicate field"}},
    {"BrokenRoad",
     "arenas.json",
     [](Json& j) { j["arenas"][1]["stages"][0]["road"][1][0][2] = 25.0; },
     nullptr,
     {"content/arenas.json: arenas[1].stages[0].road[1][0]: expected segment 1 to start where segment 0 "
      "ends, at "
      "[-8, 0, 24], got [-8, 0, 25]"}},
    {"SegmentWithThreePoints",
     "arenas.json",
     [](Json& j) { j["arenas"][0]["stages"][1]["road"][0].erase(3); },
     nullptr,
     {"content/arenas.json: arenas[0].stages[1].road[0]: expected a Bezier segment: a list of 4 points [x, "
      "y, z]"}},
    // Bounds that keep every figure made of authored values inside the int range.
    {"ArmyDamageAtTheIntLimit",
     "creatures.json",
     [](Json& j) { j["armyStats"][0]["damage"] = 2147483647; },
     nullptr,
     {"content/creatures.json: armyStats[0].damage: expected an integer from 0 to 1000000, got 2147483647"}},
    {"CreatureHealthPastTheLimit",
     "creatures.json",
     [](Json& j) { j["kinds"]["Archer"]["stats"]["health"] = 10000001; },
     nullptr,
     {"content/creatures.json: kinds.Archer.stats.health: expected an integer from 1 to 10000000, got "
      "10000001"}},
    {"CortegeHealthStepPastTheLimit",
     "cortege.json",
     [](Json& j) { j["HealthMultiplier"] = 1000000000; },
     nullptr,
     {"content/cortege.json: HealthMultiplier: expected an integer from 0 to 10000000, got 1000000000"}},
    {"PriceStepPastTheLimit",
     "progression.json",
     [](Json& j) { j["creatureCostProgression"]["costStep"] = 2000000000; },
     nullptr,
     {"content/progression.json: creatureCostProgression.costStep: expected an integer from 0 to 1000000, "
      "got 2000000000"}},
    {"PriceMultiplierPastTheLimit",
     "levels.json",
     [](Json& j) { j["stuffPerLevels"][0]["levelModifiers"]["creatureCostMultiplier"] = 5000.0; },
     nullptr,
     {"content/levels.json: stuffPerLevels[0].levelModifiers.creatureCostMultiplier: expected a number "
      "from 0 to 1000, got 5000.0"}},
    {"WinRewardPastTheLimit",
     "levels.json",
     [](Json& j) { j["stuffPerLevels"][0]["levelModifiers"]["winReward"] = 2147483647; },
     nullptr,
     {"content/levels.json: stuffPerLevels[0].levelModifiers.winReward: expected an integer from 0 to "
      "10000000, got 2147483647"}},
    {"CreaturesNotJson",
     "creatures.json",
     nullptr,
     [](std::string text) { return Replaced(text, "\"kinds\": {", "\"kinds\" {"); },
     // Only the one error: references from the other files are not judged without the kinds.
     {"content/creatures.json: line 2, column 11: syntax error while parsing object separator*"}},
    {"UnknownEnemyKindOfAnArena",
     "arenas.json",
     [](Json& j) { j["arenas"][0]["enemyKinds"][1] = "Raidr"; },
     nullptr,
     {"content/arenas.json: arenas[0].enemyKinds[1]: unknown creature kind \"Raidr\" (not listed in "
      "creatures.json)"}},
    {"EnemyKindWithNoHealthToHalve",
     "creatures.json",
     [](Json& j) { j["kinds"]["Raider"]["stats"]["health"] = 1; },
     nullptr,
     {"content/arenas.json: arenas[0].enemyKinds[0]: expected a kind with a health of 2 or more (enemies "
      "fight at half health), \"Raider\" has 1"}},
    {"SquadWithoutTheSpareSlot",
     "arenas.json",
     [](Json& j) { j["squad"]["slots"].erase(9); },
     nullptr,
     {"content/arenas.json: squad.slots: expected at least 10 formation slots (one more than the largest "
      "squad, 9), got 9"}},
    {"SquadSlotNotAPoint",
     "arenas.json",
     [](Json& j) {
         // Two numbers where a point needs three. The list still has all its slots, so the count
         // check has nothing to add.
         j["squad"]["slots"][4] = Json::array({1, 2});
     },
     nullptr,
     {"content/arenas.json: squad.slots[4]: expected a point [x, y, z]"}},
    {"MisspelledSquadField",
     "arenas.json",
     [](Json& j) { j["squad"]["sped"] = 3; },
     nullptr,
     {"content/arenas.json: squad.sped: unknown field*"}},
    {"NumberTooLargeForADouble",
     "levels.json",
     nullptr,
     [](std::string text) { return Replaced(text, "\"winReward\": 100", "\"winReward\": 1e400"); },
     {"content/levels.json: stuffPerLevels[0].levelModifiers.winReward: number out of range: 1e400"}},
    {"NestedTooDeep",
     "arenas.json",
     nullptr,
     [](std::string text) {
         // Puts a well-formed list 100000 levels deep in front of the real arenas; the comma after
         // it keeps the rest of the file valid, so depth is the one thing wrong. The inserted list
         // becomes arenas[0], and the path in the message is cut short with dots instead of
         // spelling out every level.
         return Replaced(text, "\"arenas\": [",
                         "\"arenas\": [" + std::string(100000, '[') + std::string(100000, ']') + ",");
     },
     {"content/arenas.json: arenas[0][0][0][0][0][0][0]...: nested deeper than 100 lists and objects"}},
};

// The case names end up in the test names, so each must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(ContentLoader, BadContentTest, ::testing::ValuesIn(BadContentCases),
                         [](const ::testing::TestParamInfo<BadContentCase>& info) {
                             return info.param.name;
                         });

// Faults in four files must all come out of a single run. The list is ordered by file, creatures,
// levels, environment, then arenas, and within a file by the place of the fault.
TEST(ContentLoaderTest, ReportsEveryErrorOfEveryFileInOneLoad) {
    ContentFolder folder;
    folder.Patch("creatures.json", [](Json& j) {
        j["kinds"]["Goblin"]["tier"] = "first";
        j["kinds"]["Orc"]["stats"].erase("damage");
        // Takes the place of the Champion, to which the Swordsman upgrades. The unknown name is
        // reported once, with no further message about the order of the chain.
        j["meleeCreaturesVisuals"][2] = "Paladin";
    });
    folder.Patch("levels.json", [](Json& j) {
        // Judged against creatures.json even though that file has errors of its own: its kinds
        // could still be read, unlike in the case where the file is not JSON at all.
        j["stuffPerLevels"][0]["enemies"][0] = "Dragon";
        j["stuffPerLevels"][3]["levelModifiers"]["winReward"] = "lots";
        j["stuffPerLevels"][5]["levelModifiers"]["loseRewardRatio"] = 2;
    });
    folder.Patch("environment.json", [](Json& j) { j["changeInterval"] = 0; });
    folder.Patch("arenas.json", [](Json& j) {
        // Spoils one control point of a segment. No message about the road's joints or the arena's
        // ground follows from it.
        j["arenas"][0]["stages"][2]["road"][3][1] = Json::array({1, 2});
    });

    const std::vector<std::string> expected = {
        "content/creatures.json: kinds.Goblin.tier: expected an integer",
        "content/creatures.json: kinds.Orc.stats.damage: missing required field",
        "content/creatures.json: meleeCreaturesVisuals[2]: unknown creature kind \"Paladin\" (not listed in "
        "creatures.json)",
        "content/levels.json: stuffPerLevels[0].enemies[0]: unknown creature kind \"Dragon\" (not listed in "
        "creatures.json)",
        "content/levels.json: stuffPerLevels[3].levelModifiers.winReward: expected an integer",
        "content/levels.json: stuffPerLevels[5].levelModifiers.loseRewardRatio: expected a number from 0.1 "
        "to 1, "
        "got 2",
        "content/environment.json: changeInterval: expected a number of at least 1, got 0",
        "content/arenas.json: arenas[0].stages[2].road[3][1]: expected a point [x, y, z]",
    };
    // An exact comparison, order included. Validate runs a second time only when the text for a
    // failure is needed.
    EXPECT_EQ(ContentLoader::Validate(folder.Dir()), expected)
        << "got:" << Indented(ContentLoader::Validate(folder.Dir()));
}

// Messages start with the folder's name, which must come out the same however the path to it is
// written.
TEST(ContentLoaderTest, NamesTheFolderByItsLastComponent) {
    ContentFolder folder;
    fs::remove(folder.Dir() / "arenas.json");
    const std::vector<std::string> expected = {"content/arenas.json: file not found"};
    // Appending an empty component leaves a trailing separator, after which the path's own
    // filename() is empty; the name has to come from the component before it.
    EXPECT_EQ(ContentLoader::Validate(folder.Dir() / ""), expected);
    // Here the last named component is a dot, which must be resolved away before the name is
    // taken.
    EXPECT_EQ(ContentLoader::Validate(folder.Dir() / "." / ""), expected);

    // A folder that does not exist gives one message under its own name, not one for each file
    // that would be missing from it.
    const std::vector<std::string> missing = ContentLoader::Validate(folder.Dir() / "nowhere");
    ASSERT_EQ(missing.size(), 1u);
    // Only the beginning is fixed, so whatever follows in the message is free to vary.
    EXPECT_EQ(missing[0].rfind("nowhere: content folder not found", 0), 0u) << missing[0];
}

} // namespace
} // namespace Fenwold
