// Every stage of the shipped content played as a person at the window plays it: only clicks,
// each at the centre of what the state reports shown (the play button, squads, towers, the
// rage button, the end screens' buttons), on a save strong enough for the stage. Each stage
// is won with enough captives freed to count, every tower falls where it can be seen, and
// the end screens lead back to the lobby of the next level.
#include "platform/support/CaseNames.h"
#include "tests/app/LiveSim.h"
#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <sstream>
#include <string>

using namespace Fenwold::Testing;

namespace {

const fs::path ShippedContentDir = FENWOLD_SHIPPED_CONTENT_DIR;

struct StageCase {
    std::string name;
    int arena;
    int stage;
};

void PrintTo(const StageCase& c, std::ostream* out) {
    *out << c.name;
}

// A player some rounds in: the fifth army tier on a full board, armour and gun bought up.
std::string StrongSave(int arena, int stage) {
    const int level = 3 * stage + arena;
    Json save = Json::parse(
        R"({"levelNumber":0,"fakeLevelNumber":1,"arenaCurrent":0,"stageCurrent":0,"coinsCount":500,)"
        R"("meleeBought":5,"rangedBought":0,"cortegeHealth":16,"cortegeLevel":16,"cortegePower":16,)"
        R"("armyLevel":5,"armyCount":11,"loseCount":0,"winCount":0,"meleePerRound":0,"rangedPerRound":0,)"
        R"("tutorialStarted":true,"tutorialMerged":true,"tutorialPurchased":true,"tutorialPassed":true,)"
        R"("legitReload":false,"lastLoginTime":0,"playerArmy":[],"companionTime":0,"lastUpgradeMelee":0,)"
        R"("lastUpgradeShooter":0})");
    save["levelNumber"] = level;
    save["fakeLevelNumber"] = level + 1;
    save["winCount"] = level;
    save["arenaCurrent"] = arena;
    save["stageCurrent"] = stage;
    Json army = Json::array();
    for (int i = 0; i < 11; ++i) {
        army.push_back("Paladin");
    }
    save["playerArmy"] = army;
    return save.dump();
}

// Wholly on the 1080x1920 view, clear of the arena screen's panels and at least 80 across
// each way: what a player sees clearly and aims at (a sliver at an edge is not).
bool WhollyShown(const Json& rect) {
    if (!rect.is_array()) {
        return false;
    }
    const double x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    if (!(x > 0 && y > 0 && x + w < 1080 && y + h < 1920 && w >= 80 && h >= 80)) {
        return false;
    }
    // The shipped layout's road bar, captive counter and rage button, [x, y, w, h].
    for (const auto& panel :
         {std::array<double, 4>{170, 60, 860, 90}, std::array<double, 4>{40, 240, 300, 100},
          std::array<double, 4>{780, 1600, 260, 260}}) {
        if (x < panel[0] + panel[2] && panel[0] < x + w && y < panel[1] + panel[3] && panel[1] < y + h) {
            return false;
        }
    }
    return true;
}

std::string RectCentre(const Json& rect) {
    std::ostringstream text;
    text << rect[0].get<double>() + 0.5 * rect[2].get<double>() << ' '
         << rect[1].get<double>() + 0.5 * rect[3].get<double>();
    return text.str();
}

class ClickPlay : public SimTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(ClickPlay, WinsTheStageWithEnoughCaptivesClickingOnlyWhatIsShown) {
    const StageCase& c = GetParam();
    WriteSave(StrongSave(c.arena, c.stage));
    LiveSim sim({FENWOLD_BINARY, "sim", "--data-dir", dataDir.string(), "--clock", Clock, "--content",
                 ShippedContentDir.string(), "--script", "-"},
                root / "err.txt");
    Json state = sim.Run("frames 2");
    ASSERT_TRUE(state.is_object()) << ReadAll(root / "err.txt");
    ASSERT_EQ(state["arena"], c.arena);
    ASSERT_EQ(state["stage"], c.stage);
    const int levelBefore = state["fakeLevelNumber"];

    // Lobby: the play button, once whatever window the start opened is closed.
    for (int i = 0; i < 40 && state["state"] == "READY_TO_PLAY"; ++i) {
        const Json& rects = state["buttonRects"];
        std::string click;
        if (rects.contains("ReadyToPlayScreen.tapToPlay") && state["windows"].empty()) {
            click = RectCentre(rects["ReadyToPlayScreen.tapToPlay"]);
        } else if (!state["windows"].empty()) {
            for (const auto& [path, rect] : rects.items()) {
                if (path.rfind(state["windows"][0].get<std::string>(), 0) == 0 && click.empty()) {
                    click = RectCentre(rect);
                }
            }
        }
        state = sim.Run(click.empty() ? "frames 10" : "click " + click + "\nframes 10");
    }

    // The intro, then the drive: a decision every four frames, as quick as a keen player.
    std::map<int, double> towerClicked;
    std::map<int, int> squadClicks;
    std::vector<bool> fallen;
    std::vector<bool> seenStanding;
    std::map<std::size_t, double> lastShown;
    double seconds = 0.0;
    for (int step = 0; step < 60 * 150 / 4 && state.is_object(); ++step) {
        const std::string now = state.value("state", "");
        if (now == "WIN" || now == "LOSE") {
            break;
        }
        std::string clicks;
        if (now == "Move" || now == "ON") {
            const Json& towers = state["towers"];
            fallen.resize(towers.size(), false);
            seenStanding.resize(towers.size(), false);
            for (std::size_t i = 0; i < towers.size(); ++i) {
                lastShown.emplace(i, -100.0);
            }
            for (std::size_t i = 0; i < towers.size(); ++i) {
                const bool down = towers[i]["fallen"];
                if (down && !fallen[i]) {
                    // It fell where it could be seen: wholly shown a moment before (a squad
                    // walking in front of it for a frame does not hide its fall).
                    EXPECT_LE(seconds - lastShown[i], 1.0)
                        << "tower " << i << " fell off screen at " << seconds << " s, last shown at "
                        << lastShown[i] << " s";
                }
                fallen[i] = down;
                if (!down && WhollyShown(towers[i]["screenRect"])) {
                    seenStanding[i] = true;
                    lastShown[i] = seconds;
                }
            }
            // One tower at a time: two shots at once turn the one gun between them.
            for (std::size_t i = 0; i < towers.size() && clicks.empty(); ++i) {
                if (!towers[i]["fallen"] && WhollyShown(towers[i]["screenRect"]) &&
                    seconds - towerClicked[int(i)] > 0.6) {
                    towerClicked[int(i)] = seconds;
                    clicks += "click " + RectCentre(towers[i]["screenRect"]) + "\n";
                }
            }
            // A unit at each squad in sight, a few for each, within the army's size.
            int free = 11 - state["unitsOut"].get<int>();
            const Json& squads = state["squads"];
            for (std::size_t i = 0; i < squads.size() && free > 0; ++i) {
                if (!squads[i]["dead"] && !squads[i]["screenRect"].is_null() && squadClicks[int(i)] < 4) {
                    ++squadClicks[int(i)];
                    --free;
                    clicks += "click " + RectCentre(squads[i]["screenRect"]) + "\n";
                    break;
                }
            }
            const Json& rects = state["buttonRects"];
            if (state["rage"]["ready"] == true && rects.contains("MoveScreen._rageUIManager._rageButton")) {
                clicks += "click " + RectCentre(rects["MoveScreen._rageUIManager._rageButton"]) + "\n";
            }
        }
        state = sim.Run(clicks + "frames 4");
        seconds += 4.0 / 60.0;
    }
    ASSERT_TRUE(state.is_object()) << ReadAll(root / "err.txt");
    ASSERT_EQ(state["state"], "WIN") << "cortege " << state["cortege"].dump();
    const int freed = state["statistics"]["captivesFreed"];
    EXPECT_GE(freed, state["captives"]["minimum"].get<int>());
    EXPECT_EQ(state["result"], "win");
    for (std::size_t i = 0; i < fallen.size(); ++i) {
        EXPECT_TRUE(seenStanding[i]) << "tower " << i << " was never on screen while it stood";
        EXPECT_TRUE(state["towers"][i]["fallen"]) << "tower " << i;
    }

    // The end screens, by their buttons: continue, then stop the wheel.
    for (int i = 0; i < 200 && state.is_object() && state["screen"] != "ReadyToPlayScreen"; ++i) {
        const Json& rects = state["buttonRects"];
        std::string click;
        for (const char* path : {"WinScreen.victoryUI.continueBtn", "WinScreen.roulette.stopBtn"}) {
            if (click.empty() && rects.contains(path)) {
                click = "click " + RectCentre(rects[path]) + "\n";
            }
        }
        state = sim.Run(click + "frames 10");
    }
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["screen"], "ReadyToPlayScreen");
    EXPECT_EQ(state["fakeLevelNumber"], levelBefore + 1) << "the win counted";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ClickPlay,
                         ::testing::Values(StageCase{"MillRoad", 0, 0}, StageCase{"DryRiverbed", 1, 0},
                                           StageCase{"IcefallGate", 2, 0},
                                           StageCase{"FenbridgeCrossing", 0, 1},
                                           StageCase{"CanyonPass", 1, 1}, StageCase{"FrozenLake", 2, 1},
                                           StageCase{"OldKeepClimb", 0, 2}, StageCase{"SunkenCauseway", 1, 2},
                                           StageCase{"GlacierSummit", 2, 2}),
                         [](const auto& info) { return info.param.name; });

} // namespace
