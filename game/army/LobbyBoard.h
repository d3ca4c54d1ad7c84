#pragma once

#include "game/army/ArmyPart.h"
#include "game/data/CreaturesConfig.h"

#include <vector>

namespace Fenwold {

class Cell;
class Creature;
class CreatureData;
class Node;

// The lobby half of the army: the merge board. The save record's playerArmy is the board
// as it stood, one entry per cell, and the boot lays the board out from it, so merges
// survive a restart; a record without a board gets the army tier's melee kind on the first
// cells. A tier upgrade lays the army out again, a given creature goes to the first free
// cell, and every layout, placement, move and merge saves the board (CreatureManager's
// comments say each rule in full).
class LobbyBoard : public ArmyPart {
public:
    using ArmyPart::ArmyPart;

    void SpawnArmy(const CreaturesConfig& config);
    void UpdateArmy(const CreaturesConfig& config);
    void SpawnMeleeCreatureToPlayer();
    void SpawnRangedCreatureToPlayer();
    void SpawnCreatureToPlayer(const CreatureData* kind);
    int ArmyCount() const;
    void CreateLobbyCreature(const CreaturesConfig& config, int cell);
    Creature* CreateCreature(const CreatureData* kind);
    static Cell* GetFreeCell(const std::vector<Ref<Cell>>& cells);
    void SavePlayerArmy();
    std::vector<const CreatureData*> lobbyArmy() const;
    // The tier kind for the save record's armyLevel; nullptr for an empty melee list.
    static const CreatureData* TierKind(const CreaturesConfig& config);

private:
    void LayOutArmy(const CreaturesConfig& config);
    void LayOutBoard(const CreaturesConfig& config, const std::vector<const CreatureData*>& board);
    // A lobby creature of `kind` on `target` (board index `cell`), assigned and subscribed.
    Creature* PlaceLobbyCreature(const CreatureData* kind, Cell& target, int cell);
    bool IsArmyCreature(const Creature& creature) const;
    // Raises the record's reached tiers to every kind standing on the board.
    void RecordReachedTiers();
    // The top creature's kind of every cell, in order (nullptr for an empty cell).
    std::vector<const CreatureData*> BoardKinds() const;
    void ShowPlacementEffect(const Node& at);
};

} // namespace Fenwold
