#pragma once

#include "game/data/RoadSegment.h"

#include <string>
#include <vector>

namespace Fenwold {

// The authored data of one arena stage.
struct StageData {
    std::string name;
    // Captives that must be freed for the stage's win to count.
    int slaveFreedomMinimum = 0;
    // The road in travel order; never empty once loaded, and each segment starts where the
    // previous one ends.
    std::vector<RoadSegment> road;
};

} // namespace Fenwold
