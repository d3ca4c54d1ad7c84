// The built-in player, `fenwold sim --autoplay`, through the real executable on the
// shipped content: the levels it plays in one process, what it prints, the picture it draws.
#include "app/AutoPlayer.h"
#include "app/BalanceReport.h"
#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

const std::string ShippedContent = std::string("--content ") + FENWOLD_SHIPPED_CONTENT_DIR;

class AutoPlayerTest : public SimTest {};

TEST_F(AutoPlayerTest, TenLevelsFromAFreshSaveThroughTheReload) {
    const fs::path report = root / "run.svg";
    const SimRun run = Sim("", ShippedContent + " --autoplay --levels 10 --report " + report.string());
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.states.size(), 11u) << run.out;

    int wins = 0;
    for (std::size_t i = 0; i < 10; ++i) {
        const Json& level = run.states[i];
        SCOPED_TRACE(run.lines[i]);
        ASSERT_TRUE(level.is_object());
        for (const char* key :
             {"level", "arena", "stage", "result", "kills", "captivesFreed", "towersDestroyed", "coinsBefore",
              "coinsAfter", "cortegeHealthLeft", "gameSeconds"}) {
            EXPECT_TRUE(level.contains(key)) << key;
        }
        wins += level["result"] != "lose" ? 1 : 0;
        EXPECT_GT(level["gameSeconds"].get<double>(), 10.0);
        // Every level pays something when its end screen is left.
        EXPECT_GT(level["coinsAfter"].get<int>(), level["coinsBefore"].get<int>());
    }
    // A first-time player's first level: won, with enough captives to count.
    EXPECT_EQ(run.states[0]["result"], "win");
    EXPECT_EQ(run.states[0]["level"], 1);
    EXPECT_EQ(run.states[0]["arena"], 0);
    EXPECT_EQ(run.states[0]["stage"], 0);
    EXPECT_GT(run.states[0]["kills"].get<int>(), 0);
    // A counted win moves the next level to the next arena, as the progress rule says.
    EXPECT_EQ(run.states[1]["arena"], 1);
    EXPECT_EQ(run.states[1]["stage"], 0);
    EXPECT_EQ(run.states[1]["level"], 2);

    const Json& summary = run.states[10];
    EXPECT_EQ(summary["summary"], true);
    EXPECT_EQ(summary["levels"], 10);
    EXPECT_EQ(summary["wins"], wins);
    EXPECT_GE(wins, 7);
    // The economy keeps moving: something is bought at least every other level.
    EXPECT_LE(summary["longestRunWithoutPurchase"].get<int>(), 2);
    // It waits for the flyer now and then, and catches it.
    EXPECT_GE(summary["flyersTapped"].get<int>(), 1);

    // The game's own save agrees with the last line.
    const SimRun save = Sim("save\n", ShippedContent);
    ASSERT_EQ(save.code, 0) << save.err;
    EXPECT_EQ(Json::parse(save.lines.at(0))["coinsCount"], run.states[9]["coinsAfter"]);

    const std::string svg = ReadAll(report);
    EXPECT_TRUE(svg.starts_with("<svg")) << svg.substr(0, 80);
    const std::regex bar("<title>level ");
    EXPECT_EQ(std::distance(std::sregex_iterator(svg.begin(), svg.end(), bar), std::sregex_iterator()), 10);
}

struct BadOptions {
    const char* name;
    const char* args;
    const char* message;
};

void PrintTo(const BadOptions& c, std::ostream* out) {
    *out << c.name;
}

class AutoPlayerOptionsTest : public SimTest, public ::testing::WithParamInterface<BadOptions> {};

TEST_P(AutoPlayerOptionsTest, AreRefusedBeforeTheGameStarts) {
    const SimRun run = Sim("", GetParam().args);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(dataDir / "save.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoPlayerOptionsTest,
    ::testing::Values(BadOptions{"LevelsWithoutAutoplay", "--levels 3", "go with --autoplay"},
                      BadOptions{"ReportWithoutAutoplay", "--report r.svg", "go with --autoplay"},
                      BadOptions{"NoLevels", "--autoplay --levels 0", "--levels 0: expected a count from 1"},
                      BadOptions{"TooManyLevels", "--autoplay --levels 100000",
                                 "expected a count from 1 to 1000"}),
    [](const ::testing::TestParamInfo<BadOptions>& info) { return info.param.name; });

TEST_F(AutoPlayerTest, AReportThatCannotBeWrittenFailsTheRunAfterThePlay) {
    const SimRun run =
        Sim("", ShippedContent + " --autoplay --levels 1 --report " + (root / "no/such/r.svg").string());
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("cannot write this file"), std::string::npos) << run.err;
    EXPECT_EQ(run.states.size(), 2u) << "the level and the summary are printed all the same";
}

TEST(BalanceReportTest, ColoursEachLevelByItsResultAndEscapesNames) {
    AutoPlayer::LevelResult win;
    win.level = 1;
    win.won = win.counted = true;
    win.cortegeHealthLeft = 50;
    win.cortegeMaxHealth = 100;
    win.coinsAfter = 430;
    AutoPlayer::LevelResult shortWin = win;
    shortWin.level = 2;
    shortWin.counted = false;
    AutoPlayer::LevelResult loss;
    loss.level = 2;
    loss.arena = 1;
    loss.cortegeMaxHealth = 100;
    const std::string svg = BalanceReport::Svg({win, shortWin, loss}, {"Mill & Keep", "<Dunes>"});
    EXPECT_NE(svg.find("3 levels, 2 won (66 %)"), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#4c9a4c\"><title>level 1: won"), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#e0a030\"><title>level 2: won"), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#c84646\"><title>level 2: lost"), std::string::npos);
    // The coin axis tops out at a round figure above the most coins.
    EXPECT_NE(svg.find(">500</text>"), std::string::npos);
    EXPECT_NE(svg.find("Mill &amp; Keep"), std::string::npos);
    EXPECT_NE(svg.find("&lt;Dunes&gt;"), std::string::npos);
    EXPECT_EQ(svg.find("<Dunes>"), std::string::npos);
    // An empty run still draws a picture.
    EXPECT_TRUE(BalanceReport::Svg({}, {}).ends_with("</svg>\n"));
}

} // namespace
