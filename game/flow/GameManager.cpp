#include "game/flow/GameManager.h"

#include "game/arena/Arena.h"
#include "game/arena/CompanionManager.h"
#include "game/arena/LevelStatistics.h"
#include "game/army/CreatureManager.h"
#include "game/data/Extensions.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/TalvaneAnlyticsManager.h"
#include "game/flow/ManagerContainer.h"
#include "game/flow/TutorialManager.h"
#include "game/ui/LoseScreen.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnlockedCardWindow.h"
#include "game/ui/WinScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Fenwold {

namespace {
// Every manager is optional to the controller: a scene without one skips its part.
template <class T, class Fn> void With(T* manager, Fn fn) {
    if (manager) {
        fn(*manager);
    }
}
} // namespace

void GameManager::Awake() {
    RegisterCall("Win", [this] { Win(); });
    RegisterCall("Lose", [this] { Lose(); });
}

void GameManager::Start() {
    PrepareGame();
}

void GameManager::PrepareGame() {
    rouleteMultiplier = -1;
    IsEndGame = false;
    ManagePlayerData();
    ManageCreatures();
    ManageArmies();
    ManageUI();
    State = GameState::READY_TO_PLAY;
}

void GameManager::ManagePlayerData() {
    PlayerDataManager::Load();
    if (PlayerDataManager::SaveFile().legitReload) {
        PlayerDataManager::OnReloadScene();
    } else {
        PlayerDataManager::Login();
    }
    const LevelConfig& levels = _config->levels;
    maxLevelIndex = levels.levelsCount();
    levelsResetNumber = levels.levelAfterMax;
    // An edited record may point past the level list: read the nearest entry (the next
    // counted win brings levelNumber back inside the list).
    const int level = std::clamp(PlayerDataManager::SaveFile().levelNumber, 0, std::max(0, maxLevelIndex));
    winIncome = levels.GetWinIncomeForThisLevel(level);
    loseIncome = levels.GetLoseIncomeForThisLevel(level);
    priceMult = levels.GetPriceMult(level);
}

void GameManager::ManageCreatures() {
    With(_container->Creatures(), [&](CreatureManager& creatures) {
        creatures.baseMelee = _config->creatures.meleeCreaturesVisuals.front();
        creatures.baseRanged = _config->creatures.rangedCreaturesVisuals.front();
    });
}

void GameManager::ManageArmies() {
    With(_container->Creatures(), [&](CreatureManager& creatures) {
        creatures.SpawnArmy(_config->creatures);
        creatures.OnUnlockCallback = [this](const CreatureData* data) {
            StartSequence(ShowUnlockedRoutine(data));
        };
    });
}

// The lobby's labels and the buttons of the lobby and the settings window; the upgrade,
// catalogue, end-screen and offline-income bindings come with their screens.
void GameManager::ManageUI() {
    UIManager* ui = _container->UI();
    if (!ui) {
        return;
    }
    const PlayerData data = PlayerDataManager::SaveFile();
    if (ReadyToPlayScreen* lobby = ui->GetScreen<ReadyToPlayScreen>()) {
        if (lobby->coinsText) {
            lobby->coinsText->text = Extensions::ToSimplifiedCount(data.coinsCount);
        }
        if (lobby->tapToPlay) {
            lobby->tapToPlay->onClick.Add(this, [this] { OnTapToPlay(); });
        }
        if (lobby->settings) {
            lobby->settings->onClick.Add(this, [this] {
                With(_container->UI(), [](UIManager& ui) { ui.LightUpWindow<SettingsWindow>(); });
            });
        }
        if (lobby->levelNumber) {
            lobby->levelNumber->text = "LEVEL " + std::to_string(data.fakeLevelNumber);
        }
    }
    if (SettingsWindow* settings = ui->GetWindow<SettingsWindow>(); settings && settings->exitBtn) {
        settings->exitBtn->onClick.Add(
            this, [this] { With(_container->UI(), [](UIManager& ui) { ui.HideAllWindows(); }); });
    }
    ui->LightUpScreen<ReadyToPlayScreen>();
}

void GameManager::OnTapToPlay() {
    if (State != GameState::READY_TO_PLAY) {
        return;
    }
    StartCutscene();
    ManageTutorial();
    With(_container->UI(), [](UIManager& ui) {
        With(ui.GetScreen<ReadyToPlayScreen>(), [](ReadyToPlayScreen& lobby) { lobby.StartCameraAnim(); });
    });
}

void GameManager::StartCutscene() {
    With(_container->Creatures(), [](CreatureManager& creatures) {
        creatures.PrepareForArena(PlayerDataManager::SaveFile().playerArmy);
    });
    With(_container->UI(), [](UIManager& ui) {
        ui.HideAllScreens();
        ui.HideAllWindows();
    });
    With(_container->Arena(), [](Arena& arena) { arena.StartSequence(arena.StartCutscene()); });
}

void GameManager::ManageTutorial() {
    With(_container->Tutorial(), [&](TutorialManager& tutorial) {
        tutorial.localCopyCreatures = _container->Creatures();
        tutorial.localCopyUI = _container->UI();
        if (!PlayerDataManager::SaveFile().tutorialPassed) {
            tutorial.StartBeginTutorial();
        }
    });
}

void GameManager::StartGame() {
    With(_container->UI(), [](UIManager& ui) { ui.LightUpScreen<MoveScreen>(); });
    State = GameState::Move;
    With(_container->Creatures(), [](CreatureManager& creatures) { creatures.InitArenaArmyes(); });
    With(_container->Arena(), [](Arena& arena) { arena.OnStartGame(); });
    With(_container->Companion(), [](CompanionManager& companion) { companion.OnStartGame(GameState::ON); });
    With(_container->LevelStatistics(), [](LevelStatistics& statistics) { statistics.Initialize(); });
    With(_analytics.Get(), [](TalvaneAnlyticsManager& analytics) {
        analytics.OnLevelStart(PlayerDataManager::SaveFile().fakeLevelNumber);
    });
}

void GameManager::StartFightCreature() {
    State = GameState::ON;
}

void GameManager::StartFightCortege() {
    State = GameState::ON;
}

void GameManager::PlayerWinFight() {
    With(_container->Creatures(), [](CreatureManager& creatures) { creatures.OnWinFight(); });
    With(_container->UI(), [](UIManager& ui) { ui.LightUpScreen<MoveScreen>(); });
    State = GameState::Move;
}

// No part of the arena connects a player squad, so nothing calls this; it is kept as
// the controller offers it.
void GameManager::EnemyWinFight() {
    State = GameState::LOSE;
    With(_container->Creatures(), [](CreatureManager& creatures) { creatures.OnGameEnd(); });
    With(_container->Companion(),
         [](CompanionManager& companion) { companion.OnStartGame(GameState::LOSE); });
    Invoke("Lose", 2.5f);
}

void GameManager::CheckWinOrLoseGameCondition(GameResult gameResult) {
    IsEndGame = true;
    if (gameResult == GameResult::Lose) {
        if (State == GameState::WIN) {
            return;
        }
        State = GameState::LOSE;
        With(_container->Creatures(), [](CreatureManager& creatures) { creatures.OnGameEnd(); });
        With(_container->Companion(),
             [](CompanionManager& companion) { companion.OnStartGame(GameState::LOSE); });
        Invoke("Lose", 0.5f);
    } else if (gameResult == GameResult::Win) {
        if (State == GameState::LOSE) {
            return;
        }
        State = GameState::WIN;
        With(_container->Creatures(), [](CreatureManager& creatures) { creatures.OnGameEnd(); });
        With(_container->Companion(),
             [](CompanionManager& companion) { companion.OnStartGame(GameState::WIN); });
        if (EnoughSlavesFreed()) {
            ApplyProgressRule();
        }
        Invoke("Win", 0.5f);
    }
}

bool GameManager::EnoughSlavesFreed() const {
    const LevelStatistics* statistics = _container->LevelStatistics();
    return !statistics || statistics->SlavesFreedom() >= statistics->SlavesMinimumSaved();
}

void GameManager::ApplyProgressRule() {
    const Arena* arena = _container->Arena();
    const int arenaCount = arena ? static_cast<int>(arena->ArenaLevels().size()) : 0;
    const int stageCount = arena ? arena->StageCount() : 0;
    const PlayerData data = PlayerDataManager::SaveFile();
    if (data.stageCurrent + 1 == stageCount) {
        PlayerDataManager::ZeroStage();
        PlayerDataManager::NextArena();
        // Past the last arena there is nothing to build: play on from arena 0.
        if (PlayerDataManager::SaveFile().arenaCurrent >= arenaCount) {
            PlayerDataManager::ZeroArena();
        }
    } else if (data.arenaCurrent + 1 == arenaCount) {
        PlayerDataManager::ZeroArena();
        PlayerDataManager::NextStage();
        PlayerDataManager::UpgradeArmyCount();
    } else {
        PlayerDataManager::NextArena();
    }
}

void GameManager::Win() {
    if (EnoughSlavesFreed()) {
        PlayerDataManager::OnLevelWin();
    }
    PlayerDataManager::BackUp();
    With(_container->UI(), [](UIManager& ui) { ui.LightUpScreen<WinScreen>(); });
    const PlayerData data = PlayerDataManager::SaveFile();
    With(_analytics.Get(), [&](TalvaneAnlyticsManager& analytics) {
        analytics.OnLevelFinish(data.fakeLevelNumber, static_cast<float>(data.coinsCount));
    });
}

void GameManager::Lose() {
    PlayerDataManager::OnLevelLose();
    PlayerDataManager::BackUp();
    With(_container->UI(), [](UIManager& ui) { ui.LightUpScreen<LoseScreen>(); });
    const PlayerData data = PlayerDataManager::SaveFile();
    With(_analytics.Get(), [&](TalvaneAnlyticsManager& analytics) {
        analytics.OnLevelFail(data.fakeLevelNumber, static_cast<float>(data.coinsCount));
    });
}

Sequence GameManager::ShowUnlockedRoutine(const CreatureData* data) {
    if (!data) {
        co_return;
    }
    With(_container->UI(), [](UIManager& ui) { ui.LightUpWindow<UnlockedCardWindow>(); });
    co_return;
}

} // namespace Fenwold
