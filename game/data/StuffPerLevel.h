#pragma once

#include "game/data/CreatureData.h"
#include "game/data/EnemyStatsModifiers.h"
#include "game/data/LevelModifiers.h"

#include <cstddef>
#include <vector>

namespace Fenwold {

// One level entry: its enemy kinds, enemy scaling, price multiplier and incomes.
struct StuffPerLevel {
    // A level always has exactly this many enemy slots.
    static constexpr std::size_t EnemySlots = 15;

    // EnemySlots entries; an empty slot is nullptr.
    std::vector<const CreatureData*> enemies = std::vector<const CreatureData*>(EnemySlots, nullptr);
    EnemyStatsModifiers enemiesModifiers;
    LevelModifiers levelModifiers;

    // Brings a list of enemy slots to exactly EnemySlots: the first EnemySlots entries are
    // kept in order, a shorter list is padded with empty slots (nullptr).
    static std::vector<const CreatureData*> FitEnemySlots(std::vector<const CreatureData*> enemies);
};

} // namespace Fenwold
