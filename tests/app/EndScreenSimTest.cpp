// The end of a level through the real `fenwold sim` and the shipped scripts: a level won
// and collected, a level lost and collected, ten levels in one process, and what `state`
// says of the buttons a tap would reach.
#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace Fenwold::Testing;

namespace {

class EndScreenSimTest : public SimTest {
protected:
    static fs::path Script(const char* name) { return fs::path(FENWOLD_CONTENT_DIR) / name; }
    // A save as a player who went through the tutorial has it: the cortege can fall.
    void PassTheTutorial() {
        const SimRun run = Sim("save\n");
        ASSERT_EQ(run.code, 0) << run.err;
        Json record = Json::parse(run.out);
        record["tutorialPassed"] = true;
        WriteSave(record.dump());
    }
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
    // The record the run's `save` printed, and the one left on disk.
    Json SavePrinted(const SimRun& run) const {
        for (const Json& line : run.states) {
            if (line.is_object() && line.contains("coinsCount")) {
                return line;
            }
        }
        return Json();
    }
    Json SaveOnDisk() const { return Json::parse(ReadAll(dataDir / "save.json")); }
    static std::vector<std::string> Buttons(const Json& state) {
        return state["buttons"].get<std::vector<std::string>>();
    }
};

TEST_F(EndScreenSimTest, TheVictoryScriptStopsTheRouletteAndIsBackInTheLobbyOfTheNextLevelWithTheCoins) {
    const SimRun run = SimScriptAt(Script("victory.sim"));
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<Json> states = States(run);
    ASSERT_EQ(states.size(), 5u);
    const Json& lobby = states[0];
    EXPECT_EQ(lobby["labels"]["ReadyToPlayScreen.levelNumber"], "LEVEL 1");
    const int coinsBefore = lobby["coins"];

    // The victory panel while its counters run, then with continue at the end.
    const Json& counting = states[1];
    EXPECT_EQ(counting["state"], "WIN");
    EXPECT_EQ(counting["screen"], "WinScreen");
    EXPECT_TRUE(Buttons(counting).empty());
    const Json& counted = states[2];
    EXPECT_EQ(Buttons(counted), std::vector<std::string>{"WinScreen.victoryUI.continueBtn"});
    // The first tower (3 of the stage's 5 captives, 1 of its 2 towers): 4/7 of the stage.
    EXPECT_EQ(counted["statistics"]["captivesFreed"], 3);
    EXPECT_EQ(counted["statistics"]["towersDestroyed"], 1);
    EXPECT_NEAR(counted["statistics"]["percent"].get<double>(), 400.0 / 7.0, 1e-4);
    EXPECT_EQ(counted["stars"], (Json{1.0, 0.7576, 0.0})) << "33 and 25 of the 57.1 points";
    EXPECT_EQ(counted["labels"]["WinScreen.victoryUI.midText"], "3");
    EXPECT_EQ(counted["labels"]["WinScreen.victoryUI.bottomText"], "1");

    // The roulette, turning over the win income; the next button is not there yet.
    const Json& roulette = states[3];
    EXPECT_EQ(Buttons(roulette),
              (std::vector<std::string>{"WinScreen.roulette.stopBtn", "WinScreen.BackToMergeBtn"}));
    const std::string income = roulette["labels"]["WinScreen.income"];
    const std::string shown = roulette["labels"]["WinScreen.roulette.costText"];
    EXPECT_EQ(roulette["coins"], coinsBefore + std::stoi(income)) << "the win income came with the result";

    // Stopped where it was last shown: the multiplied reward, in the lobby of level 2.
    const Json& back = states[4];
    EXPECT_EQ(back["state"], "READY_TO_PLAY");
    EXPECT_EQ(back["screen"], "ReadyToPlayScreen");
    EXPECT_EQ(back["labels"]["ReadyToPlayScreen.levelNumber"], "LEVEL 2");
    const int paid = back["coins"].get<int>() - coinsBefore;
    EXPECT_EQ(std::to_string(paid), shown);
    EXPECT_GT(paid, std::stoi(income)) << "the shipped wheel multiplies by 2 to 5";
    EXPECT_EQ(paid % std::stoi(income), 0);
    EXPECT_EQ(back["labels"]["ReadyToPlayScreen.coinsText"], std::to_string(back["coins"].get<int>()));

    const Json save = SavePrinted(run);
    EXPECT_EQ(save, SaveOnDisk());
    EXPECT_EQ(save["fakeLevelNumber"], 2);
    EXPECT_EQ(save["levelNumber"], 1);
    EXPECT_EQ(save["arenaCurrent"], 1) << "the next arena at the same stage";
    EXPECT_EQ(save["winCount"], 1);
    EXPECT_EQ(save["coinsCount"], back["coins"]);
    EXPECT_EQ(save["tutorialPassed"], true);
}

TEST_F(EndScreenSimTest, TheDefeatScriptCollectsTheLoseIncomeAndReplaysTheSameLevel) {
    PassTheTutorial();
    const SimRun run = SimScriptAt(Script("defeat.sim"));
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<Json> states = States(run);
    ASSERT_EQ(states.size(), 4u);
    const int coinsBefore = states[0]["coins"];
    EXPECT_EQ(states[1]["state"], "LOSE");
    EXPECT_EQ(Buttons(states[1]), std::vector<std::string>{"LoseScreen.roulette.stopBtn"});
    EXPECT_EQ(Buttons(states[2]),
              (std::vector<std::string>{"LoseScreen.roulette.stopBtn", "LoseScreen.nextBtn"}));
    const int loseIncome = std::stoi(states[2]["labels"]["LoseScreen.income"].get<std::string>());
    EXPECT_GT(loseIncome, 0);
    EXPECT_EQ(states[2]["coins"], coinsBefore + loseIncome) << "the lose income came with the result";

    const Json& back = states[3];
    EXPECT_EQ(back["state"], "READY_TO_PLAY");
    EXPECT_EQ(back["labels"]["ReadyToPlayScreen.levelNumber"], "LEVEL 1");
    EXPECT_EQ(back["coins"], coinsBefore + loseIncome) << "the base lose income: the wheel was not stopped";
    const Json save = SavePrinted(run);
    EXPECT_EQ(save, SaveOnDisk());
    EXPECT_EQ(save["loseCount"], 1);
    EXPECT_EQ(save["fakeLevelNumber"], 1);
    EXPECT_EQ(save["coinsCount"], back["coins"]);
}

// The reload boots the game afresh each time, in one process, through every stage.
TEST_F(EndScreenSimTest, TheTenLevelScriptWinsTenLevelsInARowInOneProcess) {
    const SimRun run = SimScriptAt(Script("ten_levels.sim"));
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<Json> states = States(run);
    ASSERT_EQ(states.size(), 10u);
    std::vector<std::pair<int, int>> places;
    int coins = 0;
    for (std::size_t level = 0; level < states.size(); ++level) {
        const Json& lobby = states[level];
        SCOPED_TRACE("after level " + std::to_string(level + 1));
        EXPECT_EQ(lobby["state"], "READY_TO_PLAY");
        EXPECT_EQ(lobby["screen"], "ReadyToPlayScreen");
        EXPECT_EQ(lobby["labels"]["ReadyToPlayScreen.levelNumber"], "LEVEL " + std::to_string(level + 2));
        EXPECT_EQ(lobby["fakeLevelNumber"], level + 2);
        EXPECT_EQ(lobby["board"].size(), states[0]["board"].size());
        EXPECT_FALSE(Buttons(lobby).empty());
        places.emplace_back(lobby["arena"], lobby["stage"]);
        coins = lobby["coins"];
    }
    // Every stage of both arenas (three and two stages) once, then again from the start.
    const std::vector<std::pair<int, int>> expected = {{1, 0}, {0, 1}, {1, 1}, {0, 2}, {0, 0},
                                                       {1, 0}, {0, 1}, {1, 1}, {0, 2}, {0, 0}};
    EXPECT_EQ(places, expected);
    const Json save = SavePrinted(run);
    EXPECT_EQ(save["winCount"], 10);
    EXPECT_EQ(save["fakeLevelNumber"], 11);
    EXPECT_EQ(save["coinsCount"], coins);
}

TEST_F(EndScreenSimTest, ButtonsListsOnlyWhatATapWouldReachAndEndScreenButtonsWaitForTheirScreen) {
    const SimRun run = Sim("state\n"
                           "tap ReadyToPlayScreen.settings\n"
                           "state\n"
                           "tap SettingsWindow.exitBtn\n"
                           "state\n"
                           "tap WinScreen.nextBtn\n");
    EXPECT_EQ(run.code, 2);
    const std::vector<Json> states = States(run);
    ASSERT_EQ(states.size(), 3u);
    const std::vector<std::string> lobby = Buttons(states[0]);
    EXPECT_NE(std::find(lobby.begin(), lobby.end(), "ReadyToPlayScreen.tapToPlay"), lobby.end());
    EXPECT_NE(std::find(lobby.begin(), lobby.end(), "ReadyToPlayScreen.settings"), lobby.end());
    // The open window's dim covers the lobby: only the window's own buttons are reachable.
    EXPECT_EQ(Buttons(states[1]),
              (std::vector<std::string>{"SettingsWindow.vibroBtn", "SettingsWindow.soundsBtn",
                                        "SettingsWindow.exitBtn"}));
    EXPECT_EQ(Buttons(states[2]), lobby);
    EXPECT_EQ(run.err, "line 6: tap WinScreen.nextBtn: the button is not shown\n");
}

TEST_F(EndScreenSimTest, ASwitchedOffButtonIsNotListed) {
    const SimRun fresh = Sim("save\n");
    ASSERT_EQ(fresh.code, 0) << fresh.err;
    Json record = Json::parse(fresh.out);
    // The last army tier: the tier button reads FULL and takes no taps.
    record["armyLevel"] = 2;
    WriteSave(record.dump());
    const SimRun run = Sim("state\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lobby = Buttons(States(run).at(0));
    EXPECT_EQ(std::find(lobby.begin(), lobby.end(), "ReadyToPlayScreen.armyTierUpgradeBtn"), lobby.end());
    EXPECT_NE(std::find(lobby.begin(), lobby.end(), "ReadyToPlayScreen.cortageHealtBtn"), lobby.end());
}

TEST_F(EndScreenSimTest, ARouletteWithoutRewardsIsRefusedBeforeTheGameRuns) {
    const fs::path content = CopyOfContent();
    Json layout = Json::parse(ReadAll(content / "ui.json"));
    for (Json& screen : layout["screens"]) {
        for (Json& child : screen["children"]) {
            if (child["name"] == "Roulette") {
                child["components"][0]["fields"]["_rewards"] = Json::array();
            }
        }
    }
    WriteAll(content / "ui.json", layout.dump(2));
    const std::string message =
        "content/ui.json: screens[2].children[2].components[0].fields._rewards: There is "
        "no rewards! (expected at least one multiplier)\n";
    const SimRun validate = Fenwold("validate-content " + content.string());
    EXPECT_EQ(validate.code, 2);
    EXPECT_NE(validate.err.find(message), std::string::npos) << validate.err;
    EXPECT_NE(validate.err.find("screens[3].children[2].components[0].fields._rewards: There is no rewards!"),
              std::string::npos)
        << "the defeat screen's wheel too";
    const SimRun sim = Sim("state\n", "--content " + content.string());
    EXPECT_EQ(sim.code, 2);
    EXPECT_TRUE(sim.out.empty());
    EXPECT_NE(sim.err.find(message), std::string::npos) << sim.err;
}

} // namespace
