#include "game/army/CreatureManager.h"

#include "game/data/PlayerDataManager.h"

#include <algorithm>

namespace Fenwold {

void CreatureManager::SpawnArmy(const CreaturesConfig& config) {
    const PlayerData data = PlayerDataManager::SaveFile();
    _lobbyArmy.clear();
    const auto& melee = config.meleeCreaturesVisuals;
    if (melee.empty()) {
        return;
    }
    // A tier past the list (an edited save) stands as the last tier.
    const std::size_t tier = static_cast<std::size_t>(std::clamp(data.armyLevel, 0, int(melee.size()) - 1));
    _lobbyArmy.assign(static_cast<std::size_t>(std::max(0, data.armyCount)), melee[tier]);
}

void CreatureManager::PrepareForArena(const std::vector<const CreatureData*>& /*playerArmy*/) {
    _preparedForArena = true;
}

void CreatureManager::InitArenaArmyes() {}

void CreatureManager::OnWinFight() {}

void CreatureManager::OnGameEnd() {
    _gameEnded = true;
}

} // namespace Fenwold
