/*
 * Boils many bot runs down to one set of balance figures for a style and turns that set into a
 * JSON object. `Of` walks the runs of the style once, adding up totals over all levels and keeping
 * the worst cases with their seeds, then turns the totals into shares after the loop. Values stay
 * unrounded until `ToJson` writes them.
 */
#include "app/BalanceFigures.h"

#include <algorithm>
#include <cmath>

namespace Fenwold {

namespace {

// Three decimals, so 2 wins in 3 levels prints as 0.667.
double Rounded(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

} // namespace

// A win resets the count and a loss adds one: loss, loss, win, loss counts 1, 2, 0, 1 and gives 2.
// An empty list gives 0.
int BalanceFigures::LongestLosingStreak(const std::vector<AutoPlayer::LevelResult>& levels) {
    int longest = 0;
    int streak = 0;
    for (const AutoPlayer::LevelResult& level : levels) {
        streak = level.won ? 0 : streak + 1;
        longest = std::max(longest, streak);
    }
    return longest;
}

BalanceFigures BalanceFigures::Of(const std::vector<SeedRuns::Run>& runs, const std::string& style) {
    BalanceFigures f;
    f.style = style;
    std::vector<double> winRates;
    int rageReady = 0;
    int rageUsed = 0;
    int merged = 0;
    int won = 0;
    for (const SeedRuns::Run& run : runs) {
        if (run.style != style) {
            continue;
        }
        ++f.seeds;
        int wins = 0;
        for (const AutoPlayer::LevelResult& level : run.levels) {
            ++f.levels;
            wins += level.won ? 1 : 0;
            rageReady += level.rageReady > 0 ? 1 : 0;
            rageUsed += level.rageActivations > 0 ? 1 : 0;
            merged += level.merges > 0 ? 1 : 0;
            // The minimum over all the runs, whatever order they come in.
            if (level.armyFull && (!f.firstFullLevel || level.level < *f.firstFullLevel)) {
                f.firstFullLevel = level.level;
            }
            // The test keeps the division away from zero. With 300 coins left and a cheapest
            // upgrade of 120 the ratio is 2.5; on a tie the earlier level stays.
            if (level.cheapestUpgrade > 0) {
                const double ratio = double(level.unspentCoins) / double(level.cheapestUpgrade);
                if (ratio > f.mostUnspentRatio) {
                    f.mostUnspentRatio = ratio;
                    f.mostUnspentLevel = level.level;
                    f.mostUnspentSeed = run.seed;
                }
            }
        }
        won += wins;
        // A run without levels enters the median as 0, but adds nothing to `winRateAll`.
        winRates.push_back(run.levels.empty() ? 0.0 : double(wins) / double(run.levels.size()));
        const int streak = LongestLosingStreak(run.levels);
        if (streak > f.longestLosingStreak) {
            f.longestLosingStreak = streak;
            f.longestLosingStreakSeed = run.seed;
        }
    }
    if (!winRates.empty()) {
        std::sort(winRates.begin(), winRates.end());
        const std::size_t n = winRates.size();
        // Needs the sorted rates: 0.4, 0.5, 0.7, 0.8 give (0.5 + 0.7) / 2 = 0.6.
        f.winRateMedian = n % 2 == 1 ? winRates[n / 2] : (winRates[n / 2 - 1] + winRates[n / 2]) / 2.0;
        f.winRateLowest = winRates.front();
        f.winRateHighest = winRates.back();
    }
    if (f.levels > 0) {
        // Weighted by levels: 9 of 10 and 0 of 2 give 0.75, not the seeds' average of 0.45.
        f.winRateAll = double(won) / double(f.levels);
        f.rageReadyShare = double(rageReady) / double(f.levels);
        f.rageUsedShare = double(rageUsed) / double(f.levels);
        f.mergeLobbyShare = double(merged) / double(f.levels);
    }
    return f;
}

nlohmann::ordered_json BalanceFigures::ToJson() const {
    nlohmann::ordered_json j;
    j["figures"] = true;
    j["style"] = style;
    j["seeds"] = seeds;
    j["levels"] = levels;
    j["winRate"] = {{"all", Rounded(winRateAll)},
                    {"median", Rounded(winRateMedian)},
                    {"lowest", Rounded(winRateLowest)},
                    {"highest", Rounded(winRateHighest)}};
    j["longestLosingStreak"] = {{"losses", longestLosingStreak}, {"seed", longestLosingStreakSeed}};
    j["rageReadyShare"] = Rounded(rageReadyShare);
    j["rageUsedShare"] = Rounded(rageUsedShare);
    // JSON null when no seed got there.
    j["firstFullLevel"] = firstFullLevel ? nlohmann::ordered_json(*firstFullLevel) : nlohmann::ordered_json();
    j["mergeLobbyShare"] = Rounded(mergeLobbyShare);
    j["mostUnspent"] = {{"timesCheapestUpgrade", std::round(mostUnspentRatio * 10.0) / 10.0},
                        {"level", mostUnspentLevel},
                        {"seed", mostUnspentSeed}};
    return j;
}

} // namespace Fenwold
