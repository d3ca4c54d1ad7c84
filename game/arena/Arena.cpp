#include "game/arena/Arena.h"

#include "game/arena/LevelStatistics.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/ManagerContainer.h"
#include "platform/device/Console.h"

#include <string>

namespace Fenwold {

void Arena::Awake() {
    PlayerDataManager::Load();
    if (_arenaLevels.empty()) {
        return;
    }
    // A record pointing past the lists (an older content set, an edited file) starts
    // over at the first arena or stage rather than building nothing.
    PlayerData data = PlayerDataManager::SaveFile();
    if (data.arenaCurrent < 0 || data.arenaCurrent >= static_cast<int>(_arenaLevels.size())) {
        Console::Warning("save.json: arenaCurrent " + std::to_string(data.arenaCurrent) +
                         " is past the arena list; playing arena 0");
        PlayerDataManager::ZeroArena();
        data = PlayerDataManager::SaveFile();
    }
    _currentLevel = _arenaLevels[static_cast<std::size_t>(data.arenaCurrent)];
    const int stages = StageCount();
    if (stages > 0 && (data.stageCurrent < 0 || data.stageCurrent >= stages)) {
        Console::Warning("save.json: stageCurrent " + std::to_string(data.stageCurrent) +
                         " is past the stages of " + _currentLevel->name + "; playing stage 0");
        PlayerDataManager::ZeroStage();
        data = PlayerDataManager::SaveFile();
    }
    if (stages > 0) {
        _stageCurrent = &_currentLevel->stages[static_cast<std::size_t>(data.stageCurrent)];
    }
    if (ManagerContainer* container = _container.Get()) {
        if (LevelStatistics* statistics = container->LevelStatistics(); statistics && _stageCurrent) {
            statistics->SetSlavesMinimumSaved(_stageCurrent->slaveFreedomMinimum);
        }
    }
}

Sequence Arena::StartCutscene() {
    if (_currentLevel && _currentLevel->hasCutscene) {
        co_await WaitForSecondsRealtime(3.2f);
        for (float i = 0.0f; i < 2.0f; i += 0.01f) {
            co_await WaitForFixedUpdate();
        }
    } else {
        co_await WaitForSecondsRealtime(3.0f);
    }
    if (ManagerContainer* container = _container.Get()) {
        if (GameManager* game = container->GameManager()) {
            game->StartGame();
        }
    }
}

} // namespace Fenwold
