#pragma once

#include "app/BalanceFigures.h"
#include "app/SeedRuns.h"

#include <string>
#include <vector>

namespace Fenwold {

// The picture of a many-seed run (`--seeds A-B --report FILE.svg`): for each style, over the
// levels played, the median and the range across seeds of the coins left after the lobby's
// purchases, the share of seeds that won each level, rage activations, merges and purchases
// per lobby and the army tier; a strip per seed of won and lost levels, where losing
// streaks show; and the figures of each style above it all.
class BandReport {
public:
    static std::string Svg(const std::vector<SeedRuns::Run>& runs,
                           const std::vector<BalanceFigures>& figures);
};

} // namespace Fenwold
