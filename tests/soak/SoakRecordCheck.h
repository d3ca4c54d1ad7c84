#pragma once

#include "game/data/ConfigMaster.h"
#include "game/data/PlayerData.h"

#include <string>
#include <vector>

namespace Fenwold {

// What the save record must hold between two levels of a long run: no negative coins or
// counters, and every index inside the content list it points into (level, arena, stage,
// army tier, the highest melee and ranged tiers, the board's cells and kinds).
class SoakRecordCheck {
public:
    // One line per problem; empty when the record is sound.
    static std::vector<std::string> Check(const PlayerData& record, const ConfigMaster& config);
};

} // namespace Fenwold
