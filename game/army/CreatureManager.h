#pragma once

#include "game/data/CreatureData.h"
#include "game/data/CreaturesConfig.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Fenwold {

// Creates and owns every creature, the arena cortege and every enemy squad. This is the
// part the game controller needs to boot and to run a level's outline; the lobby roster
// and the arena orchestration fill it in.
class CreatureManager : public ComponentOf<CreatureManager> {
public:
    const CreatureData* baseMelee = nullptr;
    const CreatureData* baseRanged = nullptr;
    // Raised with the kind a merge produced for the first time.
    Callback<const CreatureData*> OnUnlockCallback;

    // Lays out the lobby army from the creatures configuration and the save record.
    void SpawnArmy(const CreaturesConfig& config);
    // Spawns the cortege, starts the arena and places the boosts.
    void PrepareForArena(const std::vector<const CreatureData*>& playerArmy);
    // Sends the arena cortege along its road.
    void InitArenaArmyes();
    void OnWinFight();
    // Freezes every creature at a level's end.
    void OnGameEnd();

    // The lobby army's kinds, one per army slot (read by the state report).
    const std::vector<const CreatureData*>& lobbyArmy() const { return _lobbyArmy; }
    bool preparedForArena() const { return _preparedForArena; }
    bool gameEnded() const { return _gameEnded; }

private:
    std::vector<const CreatureData*> _lobbyArmy;
    bool _preparedForArena = false;
    bool _gameEnded = false;
};

} // namespace Fenwold
