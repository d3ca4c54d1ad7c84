// The first-time flow played headless through the real `fenwold sim`: the shipped first
// level script on a new save folder, and the lobby steps across a restart.
#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Fenwold::Testing;

namespace {

class TutorialSimTest : public SimTest {
protected:
    static const Json& Tutorial(const Json& state) { return state.at("tutorial"); }
    static const Json& Markers(const Json& state) { return Tutorial(state).at("markers"); }
    // The `state` lines of a run, in order.
    static std::vector<Json> States(const SimRun& run) {
        std::vector<Json> states;
        for (const Json& line : run.states) {
            if (line.is_object() && line.contains("state")) {
                states.push_back(line);
            }
        }
        return states;
    }
    // The first save record printed by the run.
    static Json Saved(const SimRun& run) {
        for (const Json& line : run.states) {
            if (line.is_object() && line.contains("tutorialPassed")) {
                return line;
            }
        }
        ADD_FAILURE() << "no save line";
        return Json::object();
    }
};

TEST_F(TutorialSimTest,
       TheFirstLevelScriptLeadsAFirstTimePlayerToAWinThatPassesTheTutorialAndOnThroughTheLobbySteps) {
    const SimRun run = SimScriptAt(fs::path(FENWOLD_CONTENT_DIR) / "tutorial.sim");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<Json> states = States(run);
    ASSERT_EQ(states.size(), 13u) << run.out;

    // The lobby: the first tower's marker is up from the start; no finger over the play button.
    const Json& lobby = states[0];
    EXPECT_EQ(Tutorial(lobby).at("step"), "play");
    EXPECT_EQ(Tutorial(lobby).at("passed"), false);
    EXPECT_EQ(Markers(lobby).at("towers"), Json::parse("[true, false]"));
    EXPECT_EQ(lobby.at("windows"), Json::array());

    // One tap on play: the marker over the cortege is made, then shown 3 s later.
    EXPECT_EQ(Tutorial(states[1]).at("step"), "intro");
    EXPECT_EQ(Markers(states[1]).at("defend"), false);
    EXPECT_EQ(Tutorial(states[2]).at("step"), "defend");
    EXPECT_EQ(Markers(states[2]).at("defend"), true);
    EXPECT_EQ(Tutorial(states[2]).at("started"), true);

    // The first tower fell: its marker moved to the second, and the arrow is up.
    const Json& fallen = states[3];
    EXPECT_EQ(fallen.at("towers").at(0).at("fallen"), true);
    EXPECT_EQ(Markers(fallen).at("towers"), Json::parse("[false, true]"));
    EXPECT_EQ(Markers(fallen).at("arrow"), true);

    // Every squad carries its prompt with its size until it is tapped.
    const Json& fight = states[4];
    ASSERT_FALSE(Markers(fight).at("squads").empty());
    ASSERT_EQ(Markers(fight).at("squads").size(), fight.at("squads").size());
    for (std::size_t i = 0; i < fight.at("squads").size(); ++i) {
        EXPECT_EQ(Markers(fight).at("squads").at(i),
                  "TAP x" + std::to_string(fight.at("squads").at(i).at("creatures").get<int>()))
            << fight.dump();
    }
    // Their labels show an arrow in place of numbers: only the cortege's label has texts.
    EXPECT_EQ(Markers(fight).at("arrows"), fight.at("squads").size());
    const Json& overlays = fight.at("overlays");
    EXPECT_EQ(
        std::count_if(overlays.begin(), overlays.end(), [](const Json& texts) { return !texts.empty(); }), 1)
        << overlays.dump();
    const Json& tapped = states[5];
    ASSERT_FALSE(Markers(tapped).at("squads").empty());
    EXPECT_TRUE(Markers(tapped).at("squads").at(0).is_null()) << tapped.dump();
    EXPECT_EQ(Markers(tapped).at("squads").size(), Markers(fight).at("squads").size());

    // Hit again and again, the cortege holds at 0.67 of its basic health of 1000.
    int lowest = 1 << 30;
    for (const Json& state : states) {
        if (state.contains("cortege") && state.at("state") != "READY_TO_PLAY") {
            EXPECT_EQ(state.at("cortege").at("alive"), true);
            lowest = std::min(lowest, state.at("cortege").at("health").get<int>());
        }
    }
    EXPECT_EQ(lowest, 670) << "the squads must reach the cortege and meet the floor";

    // The road's end: a win, the tutorial passed, the second marker gone with its tower.
    const Json& end = states[9];
    EXPECT_EQ(end.at("state"), "WIN");
    EXPECT_EQ(end.at("screen"), "WinScreen");
    EXPECT_EQ(Tutorial(end).at("passed"), true);
    EXPECT_EQ(Markers(end).at("towers"), Json::parse("[false, false]"));
    EXPECT_NE(run.err.find("Tutorial End: "), std::string::npos) << run.err;
    const Json saved = Saved(run);
    EXPECT_EQ(saved.at("tutorialPassed"), true);
    EXPECT_EQ(saved.at("tutorialStarted"), true);
    EXPECT_EQ(saved.at("winCount"), 1);
    // The basic ranged creature joined the board after the five of the army.
    EXPECT_EQ(saved.at("playerArmy").at(5), "Slinger") << saved.dump();

    // Continue and the roulette reload into the lobby: the finger on the first merge, then,
    // once merged, on the shop button; the purchase ends the steps.
    const Json& back = states[10];
    EXPECT_EQ(back.at("screen"), "ReadyToPlayScreen");
    EXPECT_EQ(back.at("board").at(5), "Slinger");
    EXPECT_EQ(Tutorial(back).at("step"), "merge");
    EXPECT_EQ(Markers(back).at("finger"), "merge");
    EXPECT_EQ(Markers(back).at("towers"), Json::parse("[false, false]")) << "no markers once passed";
    EXPECT_EQ(Tutorial(states[11]).at("merged"), true);
    EXPECT_EQ(Markers(states[11]).at("finger"), "purchase");
    EXPECT_EQ(Tutorial(states[12]).at("purchased"), true);
    EXPECT_TRUE(Markers(states[12]).at("finger").is_null());
    EXPECT_EQ(states[12].at("windows"), Json::array());
}

TEST_F(TutorialSimTest, TheLobbyStepsLeadThroughAMergeAndAPurchaseAndAreResumedAfterARestart) {
    // A player back from the first level with coins to spend.
    const SimRun fresh = Sim("save\n");
    ASSERT_EQ(fresh.code, 0) << fresh.err;
    Json record = Saved(fresh);
    record["tutorialStarted"] = true;
    record["tutorialPassed"] = true;
    record["coinsCount"] = 1000;
    WriteSave(record.dump());

    const SimRun merge = Sim("frames 2\nstate\ndrag 1 0\nframes 2\nstate\nquit\n");
    ASSERT_EQ(merge.code, 0) << merge.err;
    std::vector<Json> states = States(merge);
    ASSERT_EQ(states.size(), 2u) << merge.out;
    EXPECT_EQ(Tutorial(states[0]).at("step"), "merge");
    EXPECT_EQ(Markers(states[0]).at("finger"), "merge");
    EXPECT_EQ(states[0].at("windows"), Json::parse(R"(["FingerWindow"])"));
    EXPECT_EQ(Tutorial(states[1]).at("merged"), true);
    EXPECT_EQ(Tutorial(states[1]).at("step"), "purchase");

    // The next start resumes at the purchase.
    const SimRun purchase =
        Sim("frames 2\nstate\ntap ReadyToPlayScreen.armyTierUpgradeBtn\nframes 2\nstate\nsave\nquit\n");
    ASSERT_EQ(purchase.code, 0) << purchase.err;
    states = States(purchase);
    ASSERT_EQ(states.size(), 2u) << purchase.out;
    EXPECT_EQ(Tutorial(states[0]).at("merged"), true);
    EXPECT_EQ(Tutorial(states[0]).at("step"), "purchase");
    EXPECT_EQ(Markers(states[0]).at("finger"), "purchase");
    EXPECT_EQ(Tutorial(states[1]).at("purchased"), true);
    EXPECT_EQ(Tutorial(states[1]).at("step"), "none");
    EXPECT_TRUE(Markers(states[1]).at("finger").is_null());
    EXPECT_EQ(states[1].at("windows"), Json::array());
    const Json saved = Saved(purchase);
    EXPECT_EQ(saved.at("armyLevel"), 1);
    EXPECT_EQ(saved.at("tutorialPurchased"), true);
}

} // namespace
