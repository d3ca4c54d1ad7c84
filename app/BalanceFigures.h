#pragma once

#include "app/SeedRuns.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Fenwold {

// The figures a designer tunes the economy against, over the seeds of one style: how often
// it wins (per seed, the lowest and highest), its longest losing streak, how many levels
// offer rage, when the army tier is bought out, how many lobbies see a merge and how many
// coins lie unspent against the cheapest upgrade.
struct BalanceFigures {
    std::string style;
    int seeds = 0;
    int levels = 0;
    // Share of levels won (a win short of captives counts: the level was won), per seed.
    double winRateMedian = 0.0;
    double winRateLowest = 0.0;
    double winRateHighest = 0.0;
    // Share of all the seeds' levels won.
    double winRateAll = 0.0;
    // The most losses in a row on any seed, and the seed.
    int longestLosingStreak = 0;
    std::uint32_t longestLosingStreakSeed = 0;
    // Share of all levels in which the rage button came up at least once, and was used.
    double rageReadyShare = 0.0;
    double rageUsedShare = 0.0;
    // The first level number played with no higher army tier left, on any seed; none when
    // no seed got there.
    std::optional<int> firstFullLevel;
    // Share of lobbies with at least one merge.
    double mergeLobbyShare = 0.0;
    // The most coins held after a lobby's purchases, as a multiple of the cheapest upgrade
    // then on offer, and the level and seed where it was.
    double mostUnspentRatio = 0.0;
    int mostUnspentLevel = 0;
    std::uint32_t mostUnspentSeed = 0;

    // The figures of the runs of `style` among `runs`.
    static BalanceFigures Of(const std::vector<SeedRuns::Run>& runs, const std::string& style);
    // The longest run of losses in a list of levels.
    static int LongestLosingStreak(const std::vector<AutoPlayer::LevelResult>& levels);

    nlohmann::ordered_json ToJson() const;
};

} // namespace Fenwold
