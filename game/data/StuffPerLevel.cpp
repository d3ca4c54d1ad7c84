/*
 * Fixes the length of a level's enemy list with one resize.
 */
#include "game/data/StuffPerLevel.h"

namespace Fenwold {

std::vector<const CreatureData*> StuffPerLevel::FitEnemySlots(std::vector<const CreatureData*> enemies) {
    enemies.resize(EnemySlots, nullptr);
    return enemies;
}

} // namespace Fenwold
