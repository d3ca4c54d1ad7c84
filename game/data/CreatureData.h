#pragma once

#include "game/data/CreatureStats.h"

#include <string>

namespace Fenwold {

// One creature kind and tier. Assets live for the whole process (owned by the loaded
// configuration), so references to them are plain pointers. Templates and pictures are
// named; the scene builder resolves the names.
struct CreatureData {
    std::string creatureID;
    std::string skin;
    CreatureStats stats;
    const CreatureData* upgradedCreature = nullptr;
    std::string projectile;
    // Set when a merge first produces this kind; kept in memory only.
    mutable bool unlocked = false;
    std::string portrait;
    std::string displayName;
    float starsCount = 0.0f;
    float powerLevel = 0.0f;
    int tier = 0;

    // Creature cards and the reached tiers of the save record class a kind as ranged from
    // this reach on (lastUpgradeShooter), as melee below it (lastUpgradeMelee).
    static constexpr int RangedFrom = 100;
    bool IsRangedKind() const { return stats.rangeCreature >= RangedFrom; }
};

} // namespace Fenwold
