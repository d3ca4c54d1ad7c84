// The content the game ships with (content/, not the tests' starter set): it passes the
// checks, it has the size and shape of a whole game, and the shipped scripts still play it.
#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <ostream>
#include <set>
#include <string>

using namespace Fenwold::Testing;

namespace {

// Reads the shipped JSON files directly and checks relations between their values, then runs the
// real program on the same folder. The data tests parse through ReadJson() and mostly set lower
// bounds, so content can grow without a change here. The script test at the end plays the first
// level and compares the last state printed with the expected outcome.
const fs::path ShippedDir = FENWOLD_SHIPPED_CONTENT_DIR;

Json ReadJson(const char* name) {
    std::ifstream in(ShippedDir / name);
    // Comments in the JSON are accepted. Exceptions are on, so a missing or malformed file throws
    // and fails the test that asked for it.
    return Json::parse(in, nullptr, true, /*ignore_comments=*/true);
}

class ShippedContentTest : public SimTest {};

TEST_F(ShippedContentTest, ValidateContentPassesOnIt) {
    const SimRun run = Fenwold("validate-content " + ShippedDir.string());
    EXPECT_EQ(run.code, 0) << run.err;
    // Exit code 0 is not enough: anything written to the error stream fails too.
    EXPECT_EQ(run.err, "");
}

TEST_F(ShippedContentTest, BothCreatureChainsHaveSixKindsThatReachWhatTheyShoot) {
    const Json creatures = ReadJson("creatures.json");
    const Json& kinds = creatures["kinds"];
    for (const char* chain : {"meleeCreaturesVisuals", "rangedCreaturesVisuals"}) {
        const Json& list = creatures[chain];
        ASSERT_GE(list.size(), 6u) << chain;
        std::set<std::string> names, portraits;
        for (std::size_t tier = 0; tier < list.size(); ++tier) {
            // A chain lists names, and each name is the key of its record in `kinds`.
            const Json& kind = kinds[list[tier].get<std::string>()];
            SCOPED_TRACE(list[tier].get<std::string>());
            // Tiers count from 0 and must equal the place in the chain.
            EXPECT_EQ(kind["tier"], tier);
            names.insert(kind["displayName"].get<std::string>());
            portraits.insert(kind["portrait"].get<std::string>());
            // Each kind merges into the next of its chain, the last into nothing.
            if (tier + 1 < list.size()) {
                EXPECT_EQ(kind["upgradedCreature"], list[tier + 1]);
            } else {
                EXPECT_TRUE(kind["upgradedCreature"].is_null());
            }
            const Json& stats = kind["stats"];
            if (std::string(chain) == "meleeCreaturesVisuals") {
                // Melee kinds stay below 10 and ranged ones start at 100, so a range between the
                // two fits neither chain.
                EXPECT_LT(stats["rangeCreature"].get<double>(), 10);
            } else {
                EXPECT_GE(stats["rangeCreature"].get<double>(), 100);
            }
            // A projectile travels speed times lifetime. At speed 20 for 0.5 that is 10, enough
            // for ranges of 8 and 9 but not for 12. The larger of the two ranges decides.
            const double reach =
                stats["projectileSpeed"].get<double>() * stats["projectileLifeTime"].get<double>();
            EXPECT_GE(reach,
                      std::max(stats["rangeCreature"].get<double>(), stats["rangeCortege"].get<double>()));
        }
        // The set drops duplicates, so a shared name makes it smaller than the chain.
        EXPECT_EQ(names.size(), list.size()) << "every kind has its own name";
        EXPECT_EQ(portraits.size(), list.size()) << "every kind has its own portrait";
    }
    EXPECT_GE(creatures["armyStats"].size(), creatures["meleeCreaturesVisuals"].size());
}

TEST_F(ShippedContentTest, LevelsRiseAndPlayReturnsInsideTheList) {
    const Json levels = ReadJson("levels.json");
    const Json& entries = levels["stuffPerLevels"];
    ASSERT_GE(entries.size(), 30u);
    // Checked as a signed number first, because a negative one would not survive the conversion to
    // size_t below. With 30 entries the valid indexes are 0 to 29.
    EXPECT_GE(levels["levelAfterMax"].get<int>(), 0);
    EXPECT_LT(levels["levelAfterMax"].get<std::size_t>(), entries.size());
    // Starting from 0 lets the first entry pass through the same comparisons, which also rules out
    // a negative reward or multiplier.
    int lastReward = 0;
    double lastMultiplier = 0;
    std::size_t lastEnemies = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE("level entry " + std::to_string(i));
        const Json& modifiers = entries[i]["levelModifiers"];
        EXPECT_GE(modifiers["winReward"].get<int>(), lastReward);
        EXPECT_GE(modifiers["creatureCostMultiplier"].get<double>(), lastMultiplier);
        EXPECT_GE(entries[i]["enemies"].size(), lastEnemies);
        lastReward = modifiers["winReward"].get<int>();
        lastMultiplier = modifiers["creatureCostMultiplier"].get<double>();
        lastEnemies = entries[i]["enemies"].size();
    }
    // The loop allows equal neighbours, so a flat list would pass it. This compares the last
    // entry's reward with the first's and demands a real rise.
    EXPECT_GT(lastReward, entries[0]["levelModifiers"]["winReward"].get<int>());
    EXPECT_GE(ReadJson("environment.json")["changeInterval"].get<int>(), 1);
}

// Where along the road a spawn trigger stands, as a number that grows in travel order.
double RoadPlace(const Json& trigger) {
    // Segment 2 at t 0.25 gives 2.25. The sum keeps travel order as long as t stays within 0 to 1.
    return trigger["segment"].get<double>() + trigger["t"].get<double>();
}

TEST_F(ShippedContentTest, ThreeArenasOfThreeStagesWithTheirOwnRoads) {
    // Held by value: a reference into the temporary that ReadJson() returns would dangle after
    // this statement.
    const Json arenas = ReadJson("arenas.json")["arenas"];
    ASSERT_GE(arenas.size(), 3u);
    // These two flags gather over the whole loop, since one arena with a cutscene and one road
    // point off level are enough.
    bool cutscene = false;
    bool rise = false;
    std::set<std::string> roads;
    for (const Json& arena : arenas) {
        SCOPED_TRACE(arena["name"].get<std::string>());
        // A missing hasCutscene counts as false.
        cutscene = cutscene || arena.value("hasCutscene", false);
        EXPECT_GE(arena["enemyKinds"].size(), 3u);
        ASSERT_GE(arena["stages"].size(), 3u);
        for (const Json& stage : arena["stages"]) {
            SCOPED_TRACE(stage["name"].get<std::string>());
            EXPECT_GE(stage["road"].size(), 3u) << "several segments";
            // The road's serialised text serves as its identity, so two roads count as the same
            // only when their values match exactly.
            roads.insert(stage["road"].dump());
            for (const Json& segment : stage["road"]) {
                for (const Json& point : segment) {
                    // The second coordinate is the height, and a dip below zero counts as much as
                    // a climb.
                    rise = rise || std::abs(point[1].get<double>()) > 0.1;
                }
            }
            int captives = 0;
            for (const Json& tower : stage["towers"]) {
                captives += tower["captives"].get<int>();
                // Each tower needs at least as many finish entries as it has captives.
                EXPECT_GE(tower["finish"].size(), tower["captives"].get<std::size_t>());
            }
            EXPECT_GT(stage["slaveFreedomMinimum"].get<int>(), 0);
            // The minimum must be reachable: towers with 3 and 4 captives allow anything from 1 to
            // 7.
            EXPECT_LE(stage["slaveFreedomMinimum"].get<int>(), captives);
            ASSERT_GE(stage["spawnTriggers"].size(), 2u);
            // Starts at 1 to compare with the trigger before. Places 1.5 and 2.0 are far enough
            // apart; 2.0 and 2.25 are not, and a trigger listed out of order gives a negative gap
            // and fails.
            for (std::size_t i = 1; i < stage["spawnTriggers"].size(); ++i) {
                // Spaced along the road, in the order the cortege meets them.
                EXPECT_GE(RoadPlace(stage["spawnTriggers"][i]) - RoadPlace(stage["spawnTriggers"][i - 1]),
                          0.3);
            }
            std::set<std::string> boosts;
            for (const Json& boost : stage["boosts"]) {
                boosts.insert(boost["kind"].get<std::string>());
            }
            // Set equality asks for both kinds and no others, while repeats of either are fine.
            EXPECT_EQ(boosts, (std::set<std::string>{"box", "repairKit"}));
        }
    }
    EXPECT_TRUE(cutscene) << "at least one arena has a cutscene";
    EXPECT_TRUE(rise) << "some road rises";
    std::size_t stages = 0;
    for (const Json& arena : arenas) {
        stages += arena["stages"].size();
    }
    // A road used twice is stored once, leaving the set smaller than the number of stages.
    EXPECT_EQ(roads.size(), stages) << "no two stages share a road";
}

// The shipped scripts, written for the first level, still play it on the shipped content.
struct ScriptCase {
    const char* name;
    const char* script;
    // When true, the test marks the tutorial as passed in the save before the script runs.
    bool tutorialPassed;
    const char* endState;
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.name;
}

class ShippedScriptTest : public SimTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ShippedScriptTest, EndsTheFirstLevelAsItSays) {
    const ScriptCase& c = GetParam();
    const std::string content = "--content " + ShippedDir.string();
    if (c.tutorialPassed) {
        // Lets the game print its own new record and changes one flag in it, so the other fields
        // keep a new player's values. This must come before the scripted run, which starts from
        // the edited file.
        const SimRun first = Sim("save\n", content);
        ASSERT_EQ(first.code, 0) << first.err;
        Json record = Json::parse(first.lines.at(0));
        record["tutorialPassed"] = true;
        WriteSave(record.dump());
    }
    const SimRun run = SimScriptAt(ShippedDir / c.script, content);
    ASSERT_EQ(run.code, 0) << run.err;
    // Stays null until a matching state is found, so a run that printed none fails the is_object
    // check. Records without a "state" key are skipped, and the last match wins because it shows
    // how the level ended.
    Json end;
    for (const Json& state : run.states) {
        if (state.is_object() && state.contains("state")) {
            end = state;
        }
    }
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(end["state"], c.endState);
    if (std::string(c.endState) == "WIN") {
        // A first-time player who taps what is shown frees enough captives for the win to count.
        EXPECT_GE(end["captives"]["freed"].get<int>(), end["captives"]["minimum"].get<int>());
    }
}

// The same win.sim has to win both with the tutorial and without it. Names go to gtest unchanged,
// so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, ShippedScriptTest,
                         ::testing::Values(ScriptCase{"WinOnAFreshSave", "win.sim", false, "WIN"},
                                           ScriptCase{"WinAfterTheTutorial", "win.sim", true, "WIN"},
                                           ScriptCase{"LoseAfterTheTutorial", "lose.sim", true, "LOSE"}),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

} // namespace
