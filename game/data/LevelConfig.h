#pragma once

#include "game/data/CreatureData.h"
#include "game/data/StuffPerLevel.h"

#include <vector>

namespace Fenwold {

// The level entries and where play goes after the last one.
//
// The accessors read the entry of a level number, which must index stuffPerLevels (the level
// rule keeps the save record's levelNumber inside the list when levelAfterMax is, which
// loading checks). The forms without an argument read PlayerDataManager::SaveFile().levelNumber.
struct LevelConfig {
    // The entry play returns to after the last entry is won.
    int levelAfterMax = 0;
    // One entry per level, indexed by levelNumber.
    std::vector<StuffPerLevel> stuffPerLevels;

    // The index of the last entry: the entry count minus one (0 with one entry).
    int levelsCount() const;
    // Coins paid for a win of the level.
    int GetWinIncomeForThisLevel(int levelNumber) const;
    int GetWinIncomeForThisLevel() const;
    // loseRewardRatio × the win income, in single precision, rounded down.
    int GetLoseIncomeForThisLevel(int levelNumber) const;
    int GetLoseIncomeForThisLevel() const;
    // The level's lobby price multiplier.
    float GetPriceMult(int levelNumber) const;
    float GetPriceMult() const;
    // The level's EnemySlots enemy slots (nullptr for an empty slot).
    const std::vector<const CreatureData*>& GetEnemiesForThisLevel(int levelNumber) const;
    const std::vector<const CreatureData*>& GetEnemiesForThisLevel() const;

private:
    static int CurrentLevel();
    const StuffPerLevel& Entry(int levelNumber) const;
};

} // namespace Fenwold
