#pragma once

#include "game/data/ArmyStats.h"
#include "game/data/CreatureData.h"

#include <vector>

namespace Fenwold {

// The player's creature kinds in tier order, and the army figures per tier. The kinds are
// owned by the ConfigMaster that holds this record.
struct CreaturesConfig {
    // Melee kinds by tier; entry 0 is the basic melee kind. The save record's armyLevel
    // indexes this list.
    std::vector<const CreatureData*> meleeCreaturesVisuals;
    // Ranged kinds by tier; entry 0 is the basic ranged kind.
    std::vector<const CreatureData*> rangedCreaturesVisuals;
    // One entry per army tier (at least one per melee kind), indexed by armyLevel.
    std::vector<ArmyStats> armyStats;
    // Off: the arena sends armyCount units of the army tier's kind, whatever the board holds.
    // On: the units are the melee creatures standing on the lobby board, one unit each of
    // its own kind, strongest first, at most armyCount of them out at once.
    bool unitsFromBoard = false;

    const std::vector<ArmyStats>& GetArmyStats() const { return armyStats; }
};

} // namespace Fenwold
