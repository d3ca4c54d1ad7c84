#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Fenwold {

// The ranges the game itself can reach for the save record's fields, from the content. A
// value read from a file outside them is a repair (PlayerData::Bound), never kept as
// written: a tier past the chain, an arena that is not authored, a creature on the
// enemy's side of the board would each take the game somewhere it cannot go.
//
// A default-made SaveLimits knows no content: it bounds only what holds for every
// content (counts at or above 0, level 1 and up, 5..22 army slots).
struct SaveLimits {
    // Kinds of the melee and ranged chains; 0 when not known. armyLevel and
    // lastUpgradeMelee stay below the first, lastUpgradeShooter below the second.
    int meleeTiers = 0;
    int rangedTiers = 0;
    // The index of the level configuration's last entry; below 0 when not known.
    int lastLevelIndex = -1;
    // The lobby board, one entry per cell: whether it is on the enemy's side. Empty when
    // not known. playerArmy is never longer than the board and holds nothing on the
    // enemy's side; armyCount is at most the player's cells.
    std::vector<bool> enemySideCells;
    // A fresh companion's time in seconds; companionTime stays within 0 and it. Below 0
    // when not known.
    float companionTime = -1.0f;
    // The authored place for a saved (arena, stage), given only when the saved one is not
    // authored. Empty when not known.
    std::function<std::optional<std::pair<int, int>>(int arena, int stage)> settleStage;
};

} // namespace Fenwold
