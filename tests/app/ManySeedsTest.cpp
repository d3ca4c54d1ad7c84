// The built-in player's two styles and its many-seed runs, through the real executable on
// the shipped content: `--autoplay-style`, `--seeds A-B --jobs J` and the band picture.
#include "app/AutoPlayer.h"
#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <regex>
#include <string>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

// The program plays levels by itself, and the tests read what it prints, the picture it draws and
// the folders it leaves. Sim gets an empty script here, with the options in its second argument.
// With `--seeds`, each pair of style and seed is a run with its own save folder under `dataDir`,
// and its lines carry both names; a run on one seed prints the same level lines without them.
// Option errors and folders already in use must stop the program with exit code 2 before a level
// is played.
const std::string WithShippedContent = std::string("--content ") + FENWOLD_SHIPPED_CONTENT_DIR;

class ManySeedsTest : public SimTest {};

// Counts matches that do not overlap. The pattern is a regular expression, so a special character
// in a text to be found literally would need escaping.
std::size_t Count(const std::string& text, const std::string& pattern) {
    const std::regex re(pattern);
    return std::size_t(
        std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

TEST_F(ManySeedsTest, BothStylesOnTwoSeedsAgreeWithSingleRunsAndDrawTheBand) {
    // Two styles on two seeds make four runs of three levels: twelve level lines, four summaries
    // and two figures lines.
    constexpr int Levels = 3;
    const fs::path report = root / "band.svg";
    const SimRun run =
        Sim("", WithShippedContent + " --autoplay --levels " + std::to_string(Levels) +
                    " --seeds 3-4 --jobs 4 --autoplay-style good,casual --report " + report.string());
    ASSERT_EQ(run.code, 0) << run.err;

    // Per style and seed: the level lines, then the summary; then one figures line a style.
    std::map<std::pair<std::string, int>, std::vector<Json>> levels;
    // Lines are sorted by style and seed as they are read, so the checks do not depend on how the
    // output of parallel jobs is interleaved.
    std::map<std::string, Json> figures;
    int summaries = 0;
    for (const Json& line : run.states) {
        ASSERT_TRUE(line.is_object());
        // A figures line covers the seeds of a style together, so it is taken out before the check
        // that a line names a single seed.
        if (line.contains("figures")) {
            figures[line["style"].get<std::string>()] = line;
            continue;
        }
        ASSERT_TRUE(line.contains("style") && line.contains("seed")) << line.dump();
        // A summary names its style and seed as a level line does; it has to be skipped here or it
        // would be counted as a fourth level.
        if (line.contains("summary")) {
            ++summaries;
            EXPECT_EQ(line["levels"], Levels);
            continue;
        }
        // Lines of one run keep the order they were printed in, which the comparison by index with
        // the single run relies on.
        levels[{line["style"].get<std::string>(), line["seed"].get<int>()}].push_back(line);
        for (const char* key : {"rageReady", "rageActivations", "merges", "armyTier", "armyFull",
                                "unspentCoins", "cheapestUpgrade"}) {
            EXPECT_TRUE(line.contains(key)) << key << " in " << line.dump();
        }
        // What the level starts with is what the lobby's purchases left.
        EXPECT_EQ(line["unspentCoins"], line["coinsBefore"]);
        // Only the upper bound is checked, since a visit may buy nothing. The test with the rich
        // save pins the count to exactly one.
        if (line["style"] == "casual") {
            EXPECT_LE(line["upgradesBought"].get<int>(), 1) << line.dump();
        }
    }
    EXPECT_EQ(summaries, 4);
    ASSERT_EQ(levels.size(), 4u);
    for (const auto& [key, lines] : levels) {
        EXPECT_EQ(lines.size(), std::size_t(Levels)) << key.first << " " << key.second;
    }
    // A first lobby holds a new player's five creatures: both styles merge them.
    for (const auto& [key, lines] : levels) {
        EXPECT_GT(lines.front()["merges"].get<int>(), 0) << key.first << " " << key.second;
    }
    ASSERT_EQ(figures.size(), 2u);
    for (const auto& [style, line] : figures) {
        EXPECT_EQ(line["seeds"], 2);
        // Two seeds of three levels each, so 6: the figures add up the levels of the style's runs.
        EXPECT_EQ(line["levels"], 2 * Levels);
        EXPECT_GT(line["mergeLobbyShare"].get<double>(), 0.0);
    }

    // Each seed's process played as a run of its own does: the same lines, level by level.
    const SimRun single = Fenwold("sim --data-dir " + (root / "single").string() + " --clock " + Clock + " " +
                                  WithShippedContent + " --seed 4 --autoplay --levels " +
                                  std::to_string(Levels) + " --autoplay-style casual");
    ASSERT_EQ(single.code, 0) << single.err;
    const std::vector<Json>& casual4 = levels[{"casual", 4}];
    // Compares the three level lines alone; whatever the single run prints after them is not
    // looked at.
    for (int i = 0; i < Levels; ++i) {
        Json expected = single.states.at(std::size_t(i));
        Json got = casual4.at(std::size_t(i));
        // A single run's lines have no style or seed. With those two keys removed, the rest of the
        // line must be equal, key for key.
        got.erase("style");
        got.erase("seed");
        EXPECT_EQ(got, expected) << "level " << i;
    }

    const std::string svg = ReadAll(report);
    ASSERT_TRUE(svg.starts_with("<svg")) << svg.substr(0, 80);
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    for (const char* panel : {"Coins left after the lobby", "Levels won", "Rage activations per level",
                              "Merges per lobby", "Upgrades bought per lobby", "Army tier"}) {
        EXPECT_NE(svg.find(panel), std::string::npos) << panel;
    }
    // A square per level played in each seed's strip.
    EXPECT_EQ(Count(svg, "<title>good seed "), std::size_t(2 * Levels));
    EXPECT_EQ(Count(svg, "<title>casual seed "), std::size_t(2 * Levels));
    // The runs' saves were in a folder of the data folder each, new ones.
    for (const char* folder : {"good-seed-3", "good-seed-4", "casual-seed-3", "casual-seed-4"}) {
        EXPECT_TRUE(fs::exists(dataDir / folder / "save.json")) << folder;
    }
}

TEST_F(ManySeedsTest, AFolderThatHoldsASaveAlreadyStopsTheRunBeforeItStarts) {
    // The folder in the way belongs to the second seed, so the test fails if folders are checked
    // one at a time as runs start: seed 1 would have been played by then. No style is given, and
    // the folder's name shows that `good` is the default.
    fs::create_directories(dataDir / "good-seed-2");
    WriteAll(dataDir / "good-seed-2" / "save.json", "{}");
    const SimRun run = Sim("", WithShippedContent + " --autoplay --levels 1 --seeds 1-2");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("good-seed-2: holds a save already"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dataDir / "good-seed-1" / "save.json")) << "no run started";
    // The save that was there must be left as it was, not merely reported.
    EXPECT_EQ(ReadAll(dataDir / "good-seed-2" / "save.json"), "{}");
}

TEST_F(ManySeedsTest, TheCasualStyleBuysOneUpgradeAVisitAndBanksTheRest) {
    // A returning player with coins for a dozen upgrades.
    const std::string rich = R"({"coinsCount":200000,"tutorialStarted":true,"tutorialMerged":true,)"
                             R"("tutorialPurchased":true,"tutorialPassed":true})";
    // Both runs start from this same text with the same seed, so the style is the one thing that
    // can make them differ.
    WriteSave(rich);
    const SimRun good = Sim("", WithShippedContent + " --seed 2 --autoplay --levels 1");
    ASSERT_EQ(good.code, 0) << good.err;
    // The first run has spent coins in this folder. Clearing it makes the casual run start from
    // the full 200000 and not from what the good style left.
    fs::remove_all(dataDir);
    WriteSave(rich);
    const SimRun casual =
        Sim("", WithShippedContent + " --seed 2 --autoplay --levels 1 --autoplay-style casual");
    ASSERT_EQ(casual.code, 0) << casual.err;
    const Json& goodLevel = good.states.at(0);
    const Json& casualLevel = casual.states.at(0);
    // A lower bound, not an exact count, so the test survives changes to prices as long as the
    // good style keeps buying several upgrades in one visit.
    EXPECT_GE(goodLevel["upgradesBought"].get<int>(), 5) << goodLevel.dump();
    EXPECT_EQ(casualLevel["upgradesBought"], 1) << casualLevel.dump();
    // The one it bought was the cheapest: what is left is the rest of the coins.
    EXPECT_GT(casualLevel["unspentCoins"].get<int>(), 200000 - 2 * casualLevel["cheapestUpgrade"].get<int>());
    // Compares the two styles directly: from equal coins, the one that buys more must have less
    // left.
    EXPECT_LT(goodLevel["unspentCoins"].get<int>(), casualLevel["unspentCoins"].get<int>());
}

// One refused command line. `args` is passed to Sim as the options, `message` is a fragment
// expected in standard error, and `name` ends up in the test's name, so it can hold only letters
// and digits.
struct BadManySeeds {
    const char* name;
    const char* args;
    const char* message;
};

// Makes a failing case show its name instead of the bytes of its three pointers.
void PrintTo(const BadManySeeds& c, std::ostream* os) {
    *os << c.name;
}

class ManySeedsOptionsTest : public SimTest, public ::testing::WithParamInterface<BadManySeeds> {};

// The exit code alone would not show when the program stopped. Empty standard output and a data
// folder that was never created show that it refused the options before playing, so this test must
// not write a save first.
TEST_P(ManySeedsOptionsTest, AreRefusedBeforeAnyRunStarts) {
    const SimRun run = Sim("", GetParam().args);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(dataDir)) << "nothing was played";
}

// Most cases break a single rule with the other options well formed, so the message can be tied to
// it. The range counts both ends: 1-500 is 500 seeds, over the limit of 100, while 5-1 is refused
// as a range. An unknown style gets a longer message when `--seeds` is given, because several
// styles are allowed there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManySeedsOptionsTest,
    ::testing::Values(
        BadManySeeds{"UnknownStyle", "--autoplay --autoplay-style fast", "expected good|casual"},
        BadManySeeds{"OneUnknownAmongStyles", "--autoplay --seeds 1-2 --autoplay-style good,fast",
                     "expected good|casual, or several"},
        BadManySeeds{"StyleWithoutAutoplay", "--autoplay-style casual", "go with --autoplay"},
        BadManySeeds{"SeedsWithoutAutoplay", "--seeds 1-3", "go with --autoplay"},
        BadManySeeds{"SeveralStylesOnOneSeed", "--autoplay --autoplay-style good,casual",
                     "several styles go with --seeds"},
        BadManySeeds{"SeedsBackwards", "--autoplay --seeds 5-1", "--seeds 5-1: expected A-B"},
        BadManySeeds{"SeedsNotNumbers", "--autoplay --seeds one-two", "expected A-B"},
        BadManySeeds{"TooManySeeds", "--autoplay --seeds 1-500", "at most 100 seeds"},
        BadManySeeds{"NoJobs", "--autoplay --seeds 1-2 --jobs 0", "--jobs 0: expected a count from 1"},
        BadManySeeds{"JobsWithoutSeeds", "--autoplay --jobs 3", "--jobs goes with --seeds"},
        BadManySeeds{"SeedAndSeeds", "--autoplay --seed 3 --seeds 1-2", "give one of them"}),
    [](const ::testing::TestParamInfo<BadManySeeds>& info) { return info.param.name; });

} // namespace
