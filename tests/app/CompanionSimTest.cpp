// The companion through the real `fenwold sim`: bought in the lobby by its field path, seen
// healing in the level, its time kept at the win and back at the next start.
#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace Fenwold::Testing;

namespace {

// Checks that a companion bought in the lobby heals during the level and that its remaining time
// outlives the win, the reload and a second run. Both tests run a script through the fixture,
// split the output with Lines into one JSON value per printed line, and read the results by
// position, so a script that prints more or fewer lines shifts what the checks look at. The second
// run in the first test starts from the save the first one left.
std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

class CompanionSimTest : public SimTest {};

TEST_F(CompanionSimTest, TheScriptBuysACompanionThatHealsInTheLevelAndBringsItsTimeIntoTheNext) {
    WriteSave(R"({"coinsCount":1000,"tutorialPassed":true,"armyLevel":1})");
    const SimRun run = SimScriptAt(fs::path(FENWOLD_CONTENT_DIR) / "companion.sim");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<nlohmann::json> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 6u);
    // The level's states, then the won level's state, the save, and the next level's lobby.
    const std::size_t won = lines.size() - 3;

    const nlohmann::json& lobby = lines[0]["companion"];
    EXPECT_EQ(lobby["present"], false);
    EXPECT_EQ(lobby["label"], "START");
    EXPECT_EQ(lines[0]["labels"]["ReadyToPlayScreen.companionShop.timeText"], "START");
    EXPECT_EQ(lines[0]["labels"]["ReadyToPlayScreen.companionShop.cost"], "300");

    const nlohmann::json& bought = lines[1];
    EXPECT_EQ(bought["coins"], 700);
    EXPECT_EQ(bought["companion"]["present"], true);
    EXPECT_EQ(bought["companion"]["remaining"], 30.0);
    EXPECT_EQ(bought["labels"]["ReadyToPlayScreen.companionShop.timeText"], "00:30");

    int heals = 0;
    long long healed = 0;
    double remaining = 31.0;
    for (std::size_t i = 2; i <= won; ++i) {
        const nlohmann::json& companion = lines[i]["companion"];
        ASSERT_EQ(companion["present"], true) << "line " << i;
        EXPECT_GE(companion["heals"].get<int>(), heals) << "line " << i;
        EXPECT_LE(companion["remaining"].get<double>(), remaining) << "line " << i;
        heals = companion["heals"].get<int>();
        healed = companion["healed"].get<long long>();
        remaining = companion["remaining"].get<double>();
        // It is seen with the army: on the view, beside the convoy.
        EXPECT_TRUE(companion["screenPoint"].is_array()) << "line " << i << ": " << companion.dump();
        const nlohmann::json& at = companion["position"];
        const nlohmann::json& convoy = lines[i]["cortege"]["position"];
        const double apart = std::hypot(at[0].get<double>() - convoy[0].get<double>(),
                                        at[2].get<double>() - convoy[2].get<double>());
        if (i > 2) {
            EXPECT_LT(apart, 7.0) << "line " << i;
        }
        // The arena screen shows its time left as a clock while it is with the army.
        if (lines[i]["state"] != "WIN" && remaining >= 1.0) {
            EXPECT_EQ(lines[i]["labels"]["MoveScreen._companionTimeText"], companion["label"])
                << "line " << i;
        }
    }
    EXPECT_EQ(lines[won]["state"], "WIN");
    EXPECT_GE(heals, 4) << "one heal every 5 s of a level of more than 20 s";
    EXPECT_GT(healed, 0) << "the units it healed had lost health";
    ASSERT_GT(remaining, 0.5);
    const nlohmann::json& save = lines[won + 1];
    EXPECT_NEAR(save["companionTime"].get<double>(), remaining, 1e-3);

    // The reload after the roulette: the next level's lobby has it back, counting again.
    const nlohmann::json& next = lines.back();
    EXPECT_EQ(next["state"], "READY_TO_PLAY");
    EXPECT_EQ(next["fakeLevelNumber"], 2);
    EXPECT_EQ(next["companion"]["present"], true);
    EXPECT_NEAR(next["companion"]["remaining"].get<double>(), remaining, 1e-3);
    EXPECT_EQ(next["companion"]["heals"], 0);
    EXPECT_EQ(next["labels"]["ReadyToPlayScreen.companionShop.timeText"], next["companion"]["label"]);

    // So does a new start of the game.
    const SimRun again = Sim("frames 2\nstate\n");
    ASSERT_EQ(again.code, 0) << again.err;
    const nlohmann::json resumed = Lines(again.out).front();
    EXPECT_EQ(resumed["companion"]["present"], true);
    EXPECT_NEAR(resumed["companion"]["remaining"].get<double>(), remaining, 1e-3);
    EXPECT_EQ(resumed["companion"]["heals"], 0);
}

TEST_F(CompanionSimTest, TheControlIsTappableByItsPathAndRefusesWithoutCoins) {
    // Without a prepared save the run starts with 0 coins. Exit code 0 shows the tap itself is
    // accepted; the purchase is what gets refused.
    const SimRun run = Sim("frames 2\ntap ReadyToPlayScreen.companionShop.buyBtn\nframes 2\nstate\nsave\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<nlohmann::json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["companion"]["present"], false);
    EXPECT_EQ(lines[0]["coins"], 0);
    const nlohmann::json& buttons = lines[0]["buttons"];
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "ReadyToPlayScreen.companionShop.buyBtn"),
              buttons.end())
        << buttons.dump();
    EXPECT_EQ(lines[1]["companionTime"], 0);
}

// The first army tier's creatures (60 maximum health) get their share of a heal too: a
// companion bought there is not 300 coins for nothing.
TEST_F(CompanionSimTest, ACompanionBoughtAtTheFirstArmyTierHeals) {
    WriteSave(R"({"coinsCount":1000,"tutorialPassed":true,"armyLevel":0})");
    const SimRun run = SimScriptAt(fs::path(FENWOLD_CONTENT_DIR) / "companion.sim");
    ASSERT_EQ(run.code, 0) << run.err;
    long long healed = 0;
    for (const nlohmann::json& line : Lines(run.out)) {
        if (line.contains("companion") && line["companion"].contains("healed")) {
            healed = std::max(healed, line["companion"]["healed"].get<long long>());
        }
    }
    EXPECT_GT(healed, 0);
}

// Buying again while a companion has time would take the coins and add nothing: the control
// is off and says why, and it is not among the buttons a tap reaches.
TEST_F(CompanionSimTest, WhileACompanionHasTimeTheControlIsOffAndSaysSo) {
    WriteSave(R"({"coinsCount":1000,"tutorialPassed":true,"companionTime":20})");
    const SimRun run = Sim("frames 2\nstate\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json state = Lines(run.out).front();
    EXPECT_EQ(state["companion"]["present"], true);
    EXPECT_EQ(state["labels"]["ReadyToPlayScreen.companionShop.cost"], "ACTIVE");
    const nlohmann::json& buttons = state["buttons"];
    EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "ReadyToPlayScreen.companionShop.buyBtn"),
              buttons.end())
        << buttons.dump();
}

} // namespace
