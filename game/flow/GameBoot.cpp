/*
 * Turns a freshly loaded scene into a lobby ready to play. PrepareGame runs its steps in a fixed
 * order: the save record is read early, since the level's incomes, the labels and the prices come
 * from it, and the state changes last. The offline reward travels through the controller's
 * _income, which is set while the record is read, printed while the windows are wired and tested
 * afterwards to decide whether its window opens. Lobby handlers capture the GameManager pointer
 * and build a new LobbyShop at each tap, because the part that wires them is only a temporary.
 */
#include "game/flow/GameBoot.h"

#include "game/army/CreatureManager.h"
#include "game/data/Extensions.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelEnd.h"
#include "game/flow/LobbyShop.h"
#include "game/flow/PterodactylManager.h"
#include "game/flow/SceneTransitions.h"
#include "game/ui/CompanionShop.h"
#include "game/ui/OfflineIncomeWindow.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/ShowCreaturesWindow.h"
#include "game/ui/StatsRealGroup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnlockedCardWindow.h"
#include "platform/device/LocalClock.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace Fenwold {

void GameBoot::PrepareGame() {
    // These values are process-wide and survive a scene reload, so what the last level left in
    // them is cleared before the new lobby is built.
    GameManagerStatics::rouleteMultiplier = -1;
    GameManagerStatics::IsEndGame = false;
    LevelEnd::Reset();
    ManagePlayerData();
    _game._startedLevel = PlayerDataManager::SaveFile().fakeLevelNumber;
    ManageCreatures();
    ManageArmies();
    LobbyShop(_game).ResumeCompanion();
    ManageUI();
    ShowOfflineIncome();
    StartFlights();
    // Set last, after the buttons are bound and an offline window, if due, is open.
    GameManagerStatics::State = GameState::READY_TO_PLAY;
}

void GameBoot::ManagePlayerData() {
    PlayerDataManager::Load();
    // The reload branch leaves _income alone: the controller is new with the scene, so the amount
    // is still its initial 0 and no offline window opens.
    if (PlayerDataManager::SaveFile().legitReload) {
        PlayerDataManager::OnReloadScene();
    } else {
        // The time away is measured before Login overwrites the login time it counts from;
        // a start within the same minute (or on a clock set back) has nothing to measure.
        const bool away =
            Extensions::ToUnixMinutes(LocalClock::Now()) > PlayerDataManager::SaveFile().lastLoginTime;
        // With a saved login at minute 1000, a start in minute 1000 gives 0 and one in minute 1001
        // asks for the reward. A scene without the flyer manager also gives 0.
        _game._income = away && _game._pterodactylManager ? _game._pterodactylManager->CalculateReward() : 0;
        PlayerDataManager::Login();
    }
    // The inner max below keeps the upper bound at 0 or more, because std::clamp is undefined when
    // its upper bound is under its lower one.
    const LevelConfig& levels = _config->levels;
    GameManagerStatics::maxLevelIndex = levels.levelsCount();
    GameManagerStatics::levelsResetNumber = levels.levelAfterMax;
    // An edited record may point past the level list: read the nearest entry (the next
    // counted win brings levelNumber back inside the list).
    const int level = std::clamp(PlayerDataManager::SaveFile().levelNumber, 0,
                                 std::max(0, GameManagerStatics::maxLevelIndex));
    // All three figures use the clamped level, not the record's own. With maxLevelIndex 20, a
    // saved 35 reads entry 20 and a saved -3 reads entry 0; the record itself is not changed here.
    GameManagerStatics::winIncome = levels.GetWinIncomeForThisLevel(level);
    GameManagerStatics::loseIncome = levels.GetLoseIncomeForThisLevel(level);
    GameManagerStatics::priceMult = levels.GetPriceMult(level);
}

void GameBoot::ManageCreatures() {
    // Calling front() on an empty list is undefined, so the config needs at least one melee and
    // one ranged visual whenever the scene has a CreatureManager.
    With(_container->Creatures(), [&](CreatureManager& creatures) {
        creatures.baseMelee = _config->creatures.meleeCreaturesVisuals.front();
        creatures.baseRanged = _config->creatures.rangedCreaturesVisuals.front();
    });
}

void GameBoot::ManageArmies() {
    With(_container->Creatures(), [&](CreatureManager& creatures) {
        creatures.SpawnArmy(_config->creatures);
        GameManager* game = &_game;
        // The callback is stored and runs after this part is gone, so it copies the controller
        // pointer instead of capturing this. The routine is static and takes the container, so no
        // LobbyShop has to stay alive while the sequence runs.
        creatures.OnUnlockCallback = [game](const CreatureData* data) {
            game->StartSequence(LobbyShop::ShowUnlockedRoutine(game->_container, data));
        };
    });
}

// The lobby's labels, every lobby button, the end screens' buttons, the catalogue, the
// settings and offline-income windows.
void GameBoot::ManageUI() {
    UIManager* ui = _container->UI();
    if (!ui) {
        return;
    }
    GameManager* game = &_game;
    const LobbyShop shop(_game);
    const PlayerData& data = PlayerDataManager::SaveFile();
    ReadyToPlayScreen* lobby = ui->GetScreen<ReadyToPlayScreen>();
    if (lobby) {
        SetText(lobby->coinsText, Extensions::ToSimplifiedCount(data.coinsCount));
        _game.Bind(lobby->tapToPlay, [game] { game->OnTapToPlay(); });
        _game.Bind(lobby->cortageHealtBtn, [game] { LobbyShop(*game).BuyCortegeHealth(); });
        LobbyShop::ShowPrice(lobby->cortageShieldCost, shop.GetPrice(data.cortegeHealth));
        _game.Bind(lobby->cortageDamageBtn, [game] { LobbyShop(*game).BuyCortegeDamage(); });
        LobbyShop::ShowPrice(lobby->cortageStrengthCost, shop.GetPrice(data.cortegePower));
        _game.Bind(lobby->armyTierUpgradeBtn, [game] { LobbyShop(*game).BuyArmyTier(); });
        shop.ShowArmyTierPrice(*lobby);
        if (lobby->settings) {
            lobby->settings->onClick.Add(game, [game] {
                // The UI is looked up again at the tap, so the handler keeps no pointer to it.
                With(game->_container->UI(), [](UIManager& ui) { ui.LightUpWindow<SettingsWindow>(); });
            });
        }
        _game.Bind(lobby->showCreatures, [game] { LobbyShop(*game).ShowCatalogue(); });
        SetText(lobby->levelNumber, "LEVEL " + std::to_string(data.fakeLevelNumber));
        With(lobby->companionShop.Get(), [&](CompanionShop& companionShop) {
            _game.Bind(companionShop.buyBtn, [game] { LobbyShop(*game).BuyCompanion(); });
        });
        shop.ShowCompanionShop();
        With(lobby->statsRealGroup.Get(), [&](StatsRealGroup& stats) {
            stats.Initialize(shop.CalculateHpCortege(), shop.CalculateDgCortege(), shop.CalculateDgPlayer());
        });
    }
    // From here on the wiring does not depend on the lobby screen: a scene without one still gets
    // its end screens and windows bound.
    SceneTransitions(_game).BindEndScreens(*ui);
    if (ShowCreaturesWindow* catalogue = ui->GetWindow<ShowCreaturesWindow>()) {
        _game.Bind(catalogue->meleeBtn, [game] { LobbyShop(*game).ShowMeleeTab(); });
        _game.Bind(catalogue->rangedBtn, [game] { LobbyShop(*game).ShowRangedTab(); });
        _game.Bind(catalogue->exitBtn, [game] { LobbyShop(*game).HideWindows(); });
    }
    if (SettingsWindow* settings = ui->GetWindow<SettingsWindow>()) {
        _game.Bind(settings->exitBtn, [game] { LobbyShop(*game).HideWindows(); });
    }
    if (UnlockedCardWindow* card = ui->GetWindow<UnlockedCardWindow>()) {
        // The handler keeps a Ref and tests it at the tap, so a card that no longer exists is
        // skipped. The tap hides nothing itself; it only sets closeRequested.
        const Ref<UnlockedCardWindow> window(card);
        _game.Bind(card->continueBtn, [window] {
            if (UnlockedCardWindow* shown = window.Get()) {
                shown->closeRequested = true;
            }
        });
        card->OfferClose(false);
    }
    if (OfflineIncomeWindow* offline = ui->GetWindow<OfflineIncomeWindow>()) {
        // Written even when the amount is 0; ShowOfflineIncome then leaves the window closed.
        SetText(offline->income, Extensions::ToSimplifiedCount(_game._income));
        _game.Bind(offline->collectNormal, [game] { LobbyShop(*game).CollectOfflineIncome(); });
        _game.Bind(offline->collectAd, [game] { LobbyShop(*game).CollectOfflineIncomeDoubled(); });
        _game.Bind(offline->exit, [game] { LobbyShop(*game).HideWindows(); });
    }
    ui->LightUpScreen<ReadyToPlayScreen>();
}

void GameBoot::ShowOfflineIncome() {
    if (_game._income > 0) {
        With(_container->UI(), [](UIManager& ui) { ui.LightUpWindow<OfflineIncomeWindow>(); });
    }
}

void GameBoot::StartFlights() {
    GameManager* game = &_game;
    With(_game._pterodactylManager.Get(), [game](PterodactylManager& flyers) {
        const Ref<PterodactylManager> from(&flyers);
        flyers.StartFlights([game, from] {
            if (from) {
                // The reward is read at the tap, not at boot, and is added before the refresh so
                // that the label shows the new total.
                PlayerDataManager::AddCoins(from->FlyerReward());
                LobbyShop(*game).RefreshCoins();
            }
        });
    });
}

} // namespace Fenwold
