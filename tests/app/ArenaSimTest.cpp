// A level played headless through `fenwold sim`, as a user or CI script does it.
#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Fenwold::Testing;

namespace {

// The script from a file, as a CI job passes it.
class ArenaSimTest : public SimTest {};

TEST_F(ArenaSimTest, TheLobbyShowsTheStagesTowersAndTriggersAndRefusesBadArenaTaps) {
    const SimRun run = SimScriptFile("state\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u);
    const Json& lobby = run.states[0];
    // The first stage of the first arena: two towers of 3 and 2 captives, 2 to free.
    ASSERT_EQ(lobby["towers"].size(), 2u);
    EXPECT_EQ(lobby["towers"][0],
              (Json{{"health", 50}, {"fallen", false}, {"captives", 3}, {"screenRect", nullptr}}));
    EXPECT_EQ(lobby["captives"], (Json{{"freed", 0}, {"remaining", 5}, {"minimum", 2}}));
    EXPECT_EQ(lobby["boosts"], Json::array());
    ASSERT_EQ(lobby["spawnTriggers"].size(), 2u);
    EXPECT_EQ(lobby["spawnTriggers"][0]["fired"], false);

    const struct {
        const char* script;
        const char* error;
    } refused[] = {{"tap tower 2\n", "line 1: tap tower 2: the stage has 2 towers\n"},
                   {"tap boost 0\n", "line 1: tap boost 0: the arena has placed 0 pick-ups\n"},
                   {"tap tower x\n", "line 1: tap tower x: expected an index from 0\n"}};
    for (const auto& c : refused) {
        const SimRun bad = SimScriptFile(c.script);
        EXPECT_EQ(bad.code, 2) << c.script;
        EXPECT_EQ(bad.err, c.error);
    }
}

// The level from the lobby: the intro ends in Move, a tower is tapped until it falls and
// its captives are counted, and the cortege drives its road to the end.
TEST_F(ArenaSimTest, AStartedLevelShootsDownATowerWhileTheCortegeDrivesToTheWin) {
    const SimRun start = SimScriptFile("tap ReadyToPlayScreen.tapToPlay\n"
                                       "until Move max 20\n"
                                       "state\n");
    ASSERT_EQ(start.code, 0) << start.err;
    ASSERT_EQ(start.states.size(), 1u);
    const Json& started = start.states[0];
    EXPECT_EQ(started["state"], "Move");
    ASSERT_TRUE(started.contains("cortege"));
    EXPECT_GT(started["cortege"].value("maxHealth", 0), 0);
    EXPECT_EQ(started["cortege"].value("alive", false), true);

    const SimRun run = SimScriptFile("tap ReadyToPlayScreen.tapToPlay\n"
                                     "until Move max 20\n"
                                     "tap tower 0\n"
                                     "wait 2\n"
                                     "state\n"
                                     "tap tower 0\n"
                                     "wait 2\n"
                                     "state\n"
                                     "until WIN max 60\n"
                                     "wait 1\n"
                                     "state\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<Json>& states = run.states;
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["towers"][0]["health"], 10);
    EXPECT_EQ(states[1]["towers"][0],
              (Json{{"health", -30}, {"fallen", true}, {"captives", 3}, {"screenRect", nullptr}}));
    EXPECT_EQ(states[1]["captives"]["freed"], 3);
    EXPECT_EQ(states[1]["captives"]["remaining"], 2);
    const Json& end = states[2];
    EXPECT_EQ(end["state"], "WIN");
    EXPECT_EQ(end["screen"], "WinScreen");
    for (const Json& trigger : end["spawnTriggers"]) {
        EXPECT_EQ(trigger["fired"], true);
    }
    // Three freed against a minimum of two: the win counts and the next arena comes.
    EXPECT_EQ(end["arena"], 1);
    EXPECT_EQ(end["fakeLevelNumber"], 2);
}

// Taps on the arena count only while the level runs: one during the intro shoots nothing
// (the counter and the level agree on 0 freed), and once the level is over neither a tower
// nor a pick-up answers.
TEST_F(ArenaSimTest, ArenaTapsBeforeTheStartAndAfterTheEndDoNothing) {
    const SimRun sim = SimScriptFile("tap ReadyToPlayScreen.tapToPlay\n"
                                     "wait 1\n"
                                     "tap tower 0\n"
                                     "wait 2\n"
                                     "state\n"
                                     "until WIN max 60\n"
                                     "tap tower 1\n"
                                     "tap boost 0\n"
                                     "wait 2\n"
                                     "state\n");
    ASSERT_EQ(sim.code, 0) << sim.err;
    const std::vector<Json>& states = sim.states;
    ASSERT_EQ(states.size(), 2u);
    const Json& intro = states[0];
    EXPECT_EQ(intro["state"], "READY_TO_PLAY");
    EXPECT_EQ(intro["towers"][0]["health"], 50);
    EXPECT_EQ(intro["captives"]["freed"], 0);
    const Json& end = states[1];
    EXPECT_EQ(end["state"], "WIN");
    EXPECT_EQ(end["towers"][1]["health"], 50);
    EXPECT_EQ(end["captives"]["freed"], 0);
    ASSERT_FALSE(end["boosts"].empty());
    EXPECT_EQ(end["boosts"][0]["tappable"], false);
    // Nothing freed, below the minimum: the win does not move the progress.
    EXPECT_EQ(end["arena"], 0);
    EXPECT_EQ(end["fakeLevelNumber"], 1);
}

// The cortege's overlay during the run shows its health and how many army places are
// occupied, nothing that stays at 0, under a label whose name splits no path.
TEST_F(ArenaSimTest, TheCortegeOverlayShowsHealthAndOccupancyUnderAPlainName) {
    const SimRun sim = SimScriptFile("tap ReadyToPlayScreen.tapToPlay\n"
                                     "until Move max 20\n"
                                     "state\n");
    ASSERT_EQ(sim.code, 0) << sim.err;
    const std::vector<Json>& states = sim.states;
    ASSERT_EQ(states.size(), 1u);
    const Json& run = states[0];
    const std::string folder = "MoveScreen/PowerUI/";
    std::string label;
    std::map<std::string, std::string> shown;
    for (const auto& [path, text] : run["labels"].items()) {
        if (path.rfind(folder, 0) != 0 || path.find("/Squads/") != std::string::npos) {
            continue;
        }
        const std::string rest = path.substr(folder.size());
        const std::size_t cut = rest.find('/');
        ASSERT_NE(cut, std::string::npos) << path;
        EXPECT_TRUE(label.empty() || label == rest.substr(0, cut)) << path;
        label = rest.substr(0, cut);
        shown[rest.substr(cut + 1)] = text.get<std::string>();
    }
    EXPECT_EQ(label.rfind("PowerUI ", 0), 0u) << label;
    EXPECT_EQ(label.find('.'), std::string::npos) << label;
    const std::string health = std::to_string(run["cortege"]["health"].get<int>());
    const std::map<std::string, std::string> expected = {
        {"Health", health}, {"Occupancy/Current", "5"}, {"Occupancy/Slash", "/"}, {"Occupancy/Max", "5"}};
    EXPECT_EQ(shown, expected);
}

} // namespace
