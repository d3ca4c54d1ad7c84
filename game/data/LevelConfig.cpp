/*
 * Answers questions about a level by reading its entry in stuffPerLevels. The forms without an
 * argument fetch the level number from the save file and forward to the numbered forms, which go
 * through Entry for the bounds check.
 */
#include "game/data/LevelConfig.h"

#include "game/data/PlayerDataManager.h"

#include <cassert>
#include <cmath>

namespace Fenwold {

int LevelConfig::levelsCount() const {
    // An empty list would give -1 here, so callers need at least one entry.
    return static_cast<int>(stuffPerLevels.size()) - 1;
}

int LevelConfig::GetWinIncomeForThisLevel(int levelNumber) const {
    return Entry(levelNumber).levelModifiers.winReward;
}

int LevelConfig::GetLoseIncomeForThisLevel(int levelNumber) const {
    const LevelModifiers& modifiers = Entry(levelNumber).levelModifiers;
    // Single precision on purpose: 0.35f × 100 rounds to exactly 35 in float, while the
    // same product in double is just below 35 and would floor to 34.
    const float income = modifiers.loseRewardRatio * static_cast<float>(modifiers.winReward);
    // Rounds down to whole coins: a ratio of 0.5 with a reward of 25 gives 12.5 and pays 12.
    return static_cast<int>(std::floor(income));
}

float LevelConfig::GetPriceMult(int levelNumber) const {
    return Entry(levelNumber).levelModifiers.creatureCostMultiplier;
}

const std::vector<const CreatureData*>& LevelConfig::GetEnemiesForThisLevel(int levelNumber) const {
    return Entry(levelNumber).enemies;
}

int LevelConfig::GetWinIncomeForThisLevel() const {
    return GetWinIncomeForThisLevel(CurrentLevel());
}

int LevelConfig::GetLoseIncomeForThisLevel() const {
    return GetLoseIncomeForThisLevel(CurrentLevel());
}

float LevelConfig::GetPriceMult() const {
    return GetPriceMult(CurrentLevel());
}

const std::vector<const CreatureData*>& LevelConfig::GetEnemiesForThisLevel() const {
    return GetEnemiesForThisLevel(CurrentLevel());
}

int LevelConfig::CurrentLevel() {
    return PlayerDataManager::SaveFile().levelNumber;
}

// The check is an assert, so a build without asserts indexes unchecked; the caller must pass a
// number inside the list.
const StuffPerLevel& LevelConfig::Entry(int levelNumber) const {
    assert(levelNumber >= 0 && static_cast<std::size_t>(levelNumber) < stuffPerLevels.size());
    return stuffPerLevels[static_cast<std::size_t>(levelNumber)];
}

} // namespace Fenwold
