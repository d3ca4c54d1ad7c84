// The balance figures over many seeds and the band picture drawn from them, on small
// hand-made runs whose figures can be counted by eye.
#include "app/BalanceFigures.h"
#include "app/AutoPlayStyle.h"
#include "app/BandReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Fenwold;

namespace {

// A level from a short code: 'W' a counted win, 'S' a win short of captives, 'L' a loss.
AutoPlayer::LevelResult Level(char result, int number) {
    AutoPlayer::LevelResult level;
    level.level = number;
    level.won = result != 'L';
    level.counted = result == 'W';
    return level;
}

SeedRuns::Run RunOf(const std::string& style, std::uint32_t seed, const std::string& results) {
    SeedRuns::Run run;
    run.style = style;
    run.seed = seed;
    run.code = 0;
    int number = 1;
    for (char c : results) {
        run.levels.push_back(Level(c, number));
        number += c == 'W' ? 1 : 0;
    }
    return run;
}

TEST(BalanceFiguresTest, LongestLosingStreakCountsLossesInARowOnly) {
    struct Case {
        const char* results;
        int longest;
    };
    for (const Case& c : {Case{"", 0}, Case{"WWW", 0}, Case{"LWL", 1}, Case{"WLLLSLL", 3}, Case{"LLLL", 4},
                          Case{"WLLWLLLW", 3}}) {
        EXPECT_EQ(BalanceFigures::LongestLosingStreak(RunOf("good", 1, c.results).levels), c.longest)
            << c.results;
    }
}

TEST(BalanceFiguresTest, SumUpEachStyleAcrossItsSeeds) {
    std::vector<SeedRuns::Run> runs = {
        RunOf("good", 1, "WWWW"),   // 100 %
        RunOf("good", 2, "WLLW"),   // 50 %, a streak of 2
        RunOf("good", 3, "WWLWW"),  // 80 %
        RunOf("casual", 1, "LLLS"), // 25 %, a streak of 3: another style's
    };
    // Seed 2: rage once, merges in two lobbies; seed 3 reaches the last army tier at level 3.
    runs[1].levels[0].rageReady = 2;
    runs[1].levels[0].rageActivations = 1;
    runs[1].levels[3].rageReady = 1;
    runs[1].levels[0].merges = 3;
    runs[1].levels[2].merges = 1;
    runs[2].levels[3].armyFull = true;
    runs[2].levels[2].armyFull = true; // level 3 as well: it was a loss, replayed
    // Coins left against the cheapest upgrade: the worst is 1 200 against 100 on seed 1.
    runs[0].levels[1].unspentCoins = 1200;
    runs[0].levels[1].cheapestUpgrade = 100;
    runs[1].levels[1].unspentCoins = 900;
    runs[1].levels[1].cheapestUpgrade = 100;
    runs[2].levels[1].unspentCoins = 5000; // nothing on offer: not counted
    runs[3].levels[0].unspentCoins = 99999;
    runs[3].levels[0].cheapestUpgrade = 1;

    const BalanceFigures good = BalanceFigures::Of(runs, "good");
    EXPECT_EQ(good.seeds, 3);
    EXPECT_EQ(good.levels, 13);
    EXPECT_DOUBLE_EQ(good.winRateMedian, 0.8);
    EXPECT_DOUBLE_EQ(good.winRateLowest, 0.5);
    EXPECT_DOUBLE_EQ(good.winRateHighest, 1.0);
    EXPECT_DOUBLE_EQ(good.winRateAll, 10.0 / 13.0);
    EXPECT_EQ(good.longestLosingStreak, 2);
    EXPECT_EQ(good.longestLosingStreakSeed, 2u);
    EXPECT_DOUBLE_EQ(good.rageReadyShare, 2.0 / 13.0);
    EXPECT_DOUBLE_EQ(good.rageUsedShare, 1.0 / 13.0);
    EXPECT_DOUBLE_EQ(good.mergeLobbyShare, 2.0 / 13.0);
    ASSERT_TRUE(good.firstFullLevel.has_value());
    EXPECT_EQ(*good.firstFullLevel, 3);
    EXPECT_DOUBLE_EQ(good.mostUnspentRatio, 12.0);
    EXPECT_EQ(good.mostUnspentSeed, 1u);
    EXPECT_EQ(good.mostUnspentLevel, 2);

    const BalanceFigures casual = BalanceFigures::Of(runs, "casual");
    EXPECT_EQ(casual.seeds, 1);
    EXPECT_EQ(casual.longestLosingStreak, 3);
    EXPECT_FALSE(casual.firstFullLevel.has_value());
    EXPECT_DOUBLE_EQ(casual.winRateMedian, 0.25);

    const nlohmann::ordered_json line = good.ToJson();
    EXPECT_EQ(line["winRate"]["median"], 0.8);
    EXPECT_EQ(line["winRate"]["all"], 0.769);
    EXPECT_EQ(line["firstFullLevel"], 3);
    EXPECT_EQ(line["mostUnspent"]["timesCheapestUpgrade"], 12.0);
    EXPECT_TRUE(BalanceFigures::Of(runs, "none").ToJson()["firstFullLevel"].is_null());
}

TEST(BalanceFiguresTest, TheBandPictureNamesEveryStyleAndSeedAndEscapesThem) {
    const std::vector<SeedRuns::Run> runs = {RunOf("good", 1, "WLW"), RunOf("<odd & style>", 7, "LL")};
    const std::vector<BalanceFigures> figures = {BalanceFigures::Of(runs, "good"),
                                                 BalanceFigures::Of(runs, "<odd & style>")};
    const std::string svg = BandReport::Svg(runs, figures);
    EXPECT_TRUE(svg.starts_with("<svg"));
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    EXPECT_NE(svg.find("3 levels, seeds 1-7"), std::string::npos);
    EXPECT_NE(svg.find("&lt;odd &amp; style&gt; seed 7, level 1: lost"), std::string::npos);
    EXPECT_EQ(svg.find("<odd"), std::string::npos);
    EXPECT_NE(svg.find("good seed 1, level 1: won"), std::string::npos);
    EXPECT_NE(svg.find("longest losing streak 2"), std::string::npos);
    // Nothing to draw still makes a picture.
    EXPECT_TRUE(BandReport::Svg({}, {}).ends_with("</svg>\n"));
}

TEST(AutoPlayStyleTest, StylesByNameAndTheirDiceRepeatForASeed) {
    EXPECT_FALSE(AutoPlayStyle::Named("fast", 1).has_value());
    AutoPlayStyle good = *AutoPlayStyle::Named("good", 1);
    AutoPlayStyle casual = *AutoPlayStyle::Named("casual", 1);
    EXPECT_EQ(good.upgradesPerLobby, 0);
    EXPECT_EQ(casual.upgradesPerLobby, 1);
    // A second late: what comes up at 10 s is acted on from 11 s, at once for the good style.
    EXPECT_TRUE(good.Noticed(10.0, 10.0));
    EXPECT_FALSE(casual.Noticed(10.0, 10.9));
    EXPECT_TRUE(casual.Noticed(10.0, 11.0));

    // About two squads in three, a tower half the time; always and never at the ends.
    int squads = 0;
    int towers = 0;
    constexpr int Draws = 6000;
    for (int i = 0; i < Draws; ++i) {
        squads += casual.Chance(casual.squadShare) ? 1 : 0;
        towers += casual.Chance(casual.towerShare) ? 1 : 0;
        EXPECT_TRUE(good.Chance(good.squadShare));
        EXPECT_FALSE(good.Chance(0.0));
    }
    EXPECT_NEAR(double(squads) / Draws, 2.0 / 3.0, 0.03);
    EXPECT_NEAR(double(towers) / Draws, 0.5, 0.03);

    // The same seed throws the same dice; another seed other ones.
    AutoPlayStyle first = *AutoPlayStyle::Named("casual", 1);
    AutoPlayStyle second = *AutoPlayStyle::Named("casual", 1);
    AutoPlayStyle other = *AutoPlayStyle::Named("casual", 2);
    std::string a;
    std::string b;
    std::string c;
    for (int i = 0; i < 64; ++i) {
        a += first.Chance(0.5) ? '1' : '0';
        b += second.Chance(0.5) ? '1' : '0';
        c += other.Chance(0.5) ? '1' : '0';
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace
