#include "game/flow/GameManager.h"

#include "game/arena/Arena.h"
#include "game/arena/CompanionManager.h"
#include "game/arena/Cortege.h"
#include "game/arena/LevelStatistics.h"
#include "game/arena/PreparationGame.h"
#include "game/army/CreatureManager.h"
#include "game/core/ManagerContainer.h"
#include "game/data/Extensions.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/TalvaneAnlyticsManager.h"
#include "game/flow/LevelEnd.h"
#include "game/flow/PterodactylManager.h"
#include "game/flow/TutorialManager.h"
#include "game/ui/CompanionShop.h"
#include "game/ui/CreatureInfo.h"
#include "game/ui/LoseScreen.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/OfflineIncomeWindow.h"
#include "game/ui/PenaltiUI.h"
#include "game/ui/RageUIManager.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/Roulette.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/ShowCreaturesWindow.h"
#include "game/ui/StatsRealGroup.h"
#include "game/ui/TowerProgressBarUIManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnlockedCardWindow.h"
#include "game/ui/WinScreen.h"
#include "platform/device/LocalClock.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace Fenwold {

namespace {
// Every manager is optional to the controller: a scene without one skips its part.
template <class T, class Fn> void With(T* manager, Fn fn) {
    if (manager) {
        fn(*manager);
    }
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* target = label.Get()) {
        target->text = text;
    }
}
// The arena screen's rage bar, or nullptr.
RageUIManager* RageBar(const ManagerContainer* container) {
    const UIManager* ui = container ? container->UI() : nullptr;
    const MoveScreen* screen = ui ? ui->GetScreen<MoveScreen>() : nullptr;
    return screen ? screen->RageUIManager() : nullptr;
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
    LevelEnd::Reset();
    ManagePlayerData();
    _startedLevel = PlayerDataManager::SaveFile().fakeLevelNumber;
    ManageCreatures();
    ManageArmies();
    ResumeCompanion();
    ManageUI();
    ShowOfflineIncome();
    StartFlights();
    State = GameState::READY_TO_PLAY;
}

void GameManager::ManagePlayerData() {
    PlayerDataManager::Load();
    if (PlayerDataManager::SaveFile().legitReload) {
        PlayerDataManager::OnReloadScene();
    } else {
        // The time away is measured before Login overwrites the login time it counts from;
        // a start within the same minute (or on a clock set back) has nothing to measure.
        const bool away =
            Extensions::ToUnixMinutes(LocalClock::Now()) > PlayerDataManager::SaveFile().lastLoginTime;
        _income = away && _pterodactylManager ? _pterodactylManager->CalculateReward() : 0;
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

// The lobby's labels, every lobby button, the end screens' buttons, the catalogue, the
// settings and offline-income windows.
void GameManager::ManageUI() {
    UIManager* ui = _container->UI();
    if (!ui) {
        return;
    }
    const PlayerData& data = PlayerDataManager::SaveFile();
    ReadyToPlayScreen* lobby = ui->GetScreen<ReadyToPlayScreen>();
    if (lobby) {
        SetText(lobby->coinsText, Extensions::ToSimplifiedCount(data.coinsCount));
        Bind(lobby->tapToPlay, &GameManager::OnTapToPlay);
        Bind(lobby->cortageHealtBtn, &GameManager::BuyCortegeHealth);
        SetText(lobby->cortageShieldCost, Extensions::ToSimplifiedCount(GetPrice(data.cortegeHealth)));
        Bind(lobby->cortageDamageBtn, &GameManager::BuyCortegeDamage);
        SetText(lobby->cortageStrengthCost, Extensions::ToSimplifiedCount(GetPrice(data.cortegePower)));
        Bind(lobby->armyTierUpgradeBtn, &GameManager::BuyArmyTier);
        ShowArmyTierPrice(*lobby);
        if (lobby->settings) {
            lobby->settings->onClick.Add(this, [this] {
                With(_container->UI(), [](UIManager& ui) { ui.LightUpWindow<SettingsWindow>(); });
            });
        }
        Bind(lobby->showCreatures, &GameManager::ShowCatalogue);
        SetText(lobby->levelNumber, "LEVEL " + std::to_string(data.fakeLevelNumber));
        With(lobby->companionShop.Get(), [&](CompanionShop& shop) {
            Bind(shop.buyBtn, &GameManager::BuyCompanion);
            SetText(shop.cost, Extensions::ToSimplifiedCount(_config->companion.price));
        });
        With(lobby->statsRealGroup.Get(), [&](StatsRealGroup& stats) {
            stats.Initialize(CalculateHpCortege(), CalculateDgCortege(), CalculateDgPlayer());
        });
    }
    BindEndScreens(*ui);
    if (ShowCreaturesWindow* catalogue = ui->GetWindow<ShowCreaturesWindow>()) {
        Bind(catalogue->meleeBtn, &GameManager::ShowMeleeTab);
        Bind(catalogue->rangedBtn, &GameManager::ShowRangedTab);
        Bind(catalogue->exitBtn, &GameManager::HideWindows);
    }
    if (SettingsWindow* settings = ui->GetWindow<SettingsWindow>()) {
        Bind(settings->exitBtn, &GameManager::HideWindows);
    }
    if (OfflineIncomeWindow* offline = ui->GetWindow<OfflineIncomeWindow>()) {
        SetText(offline->income, Extensions::ToSimplifiedCount(_income));
        Bind(offline->collectNormal, &GameManager::CollectOfflineIncome);
        Bind(offline->collectAd, &GameManager::CollectOfflineIncomeDoubled);
        Bind(offline->exit, &GameManager::HideWindows);
    }
    ui->LightUpScreen<ReadyToPlayScreen>();
}

void GameManager::Bind(const Ref<Button>& button, void (GameManager::*handler)()) {
    if (Button* target = button.Get()) {
        target->onClick.Add(this, [this, handler] { (this->*handler)(); });
    }
}

void GameManager::ShowOfflineIncome() {
    if (_income > 0) {
        With(_container->UI(), [](UIManager& ui) { ui.LightUpWindow<OfflineIncomeWindow>(); });
    }
}

void GameManager::StartFlights() {
    With(_pterodactylManager.Get(), [this](PterodactylManager& flyers) {
        const Ref<PterodactylManager> from(&flyers);
        flyers.StartFlights([this, from] {
            if (from) {
                PlayerDataManager::AddCoins(from->FlyerReward());
                RefreshCoins();
            }
        });
    });
}

// --- lobby purchases ------------------------------------------------------------------

int GameManager::GetPrice(int boughtCount) const {
    const float base = static_cast<float>(_config->creatureCostProgression.GetPriceForCount(boughtCount));
    const float price = std::floor(base * priceMult);
    // A price is never below 0 (that would be a free upgrade with coins to spare) and stops
    // at the top of the int range rather than wrapping.
    if (std::isnan(price) || price <= 0.0f) {
        return 0;
    }
    if (price >= 2147483648.0f) {
        return INT_MAX;
    }
    return static_cast<int>(price);
}

bool GameManager::TryToBuy(int price) {
    if (!PlayerDataManager::CanSpendCoins(price)) {
        return false;
    }
    PlayerDataManager::SpendCoins(price);
    RefreshCoins();
    return true;
}

bool GameManager::HasFurtherTier() const {
    const int tiers = static_cast<int>(_config->creatures.meleeCreaturesVisuals.size());
    return PlayerDataManager::SaveFile().armyLevel + 1 < tiers;
}

int GameManager::CalculateHpCortege() const {
    const PreparationGame* preparation = _container->PreparationGame();
    const CortegeData* cortege =
        preparation && preparation->CortegeData() ? preparation->CortegeData() : &_config->cortege;
    return Extensions::LinearCount(cortege->HealthBasic, cortege->HealthMultiplier,
                                   PlayerDataManager::SaveFile().cortegeHealth);
}

int GameManager::CalculateDgCortege() const {
    const PreparationGame* preparation = _container->PreparationGame();
    const CortegeData* cortege =
        preparation && preparation->CortegeData() ? preparation->CortegeData() : &_config->cortege;
    return Extensions::LinearCount(cortege->DamageBasic, cortege->DamageMultimpier,
                                   PlayerDataManager::SaveFile().cortegePower);
}

int GameManager::CalculateDgPlayer() const {
    const PlayerData& data = PlayerDataManager::SaveFile();
    const auto& stats = _config->creatures.GetArmyStats();
    if (data.armyLevel < 0 || data.armyLevel >= static_cast<int>(stats.size())) {
        return 0;
    }
    return Extensions::LinearCount(0, stats[static_cast<std::size_t>(data.armyLevel)].damage, data.armyCount);
}

void GameManager::RefreshCoins() {
    With(_container->UI(), [](UIManager& ui) {
        With(ui.GetScreen<ReadyToPlayScreen>(), [](ReadyToPlayScreen& lobby) { lobby.UpdateCoinsCount(); });
    });
}

void GameManager::BuyCortegeHealth() {
    if (!TryToBuy(GetPrice(PlayerDataManager::SaveFile().cortegeHealth))) {
        return;
    }
    PlayerDataManager::OnUpgradeCortegeHealth();
    PlayerDataManager::OnUpgradeCortege();
    // The lobby cortege takes its new level: tank model and armour.
    With(_container->PreparationGame(), [](PreparationGame& preparation) {
        With(preparation.GetCortege(), [](Cortege& cortege) { cortege.Init(false); });
    });
    With(_container->UI(), [this](UIManager& ui) {
        With(ui.GetScreen<ReadyToPlayScreen>(), [this](ReadyToPlayScreen& lobby) {
            SetText(lobby.cortageShieldCost,
                    Extensions::ToSimplifiedCount(GetPrice(PlayerDataManager::SaveFile().cortegeHealth)));
            With(lobby.statsRealGroup.Get(),
                 [this](StatsRealGroup& stats) { stats.UpdateHP(CalculateHpCortege()); });
        });
    });
}

void GameManager::BuyCortegeDamage() {
    if (!TryToBuy(GetPrice(PlayerDataManager::SaveFile().cortegePower))) {
        return;
    }
    PlayerDataManager::OnUpgradeCortegePower();
    With(_container->UI(), [this](UIManager& ui) {
        With(ui.GetScreen<ReadyToPlayScreen>(), [this](ReadyToPlayScreen& lobby) {
            SetText(lobby.cortageStrengthCost,
                    Extensions::ToSimplifiedCount(GetPrice(PlayerDataManager::SaveFile().cortegePower)));
            With(lobby.statsRealGroup.Get(),
                 [this](StatsRealGroup& stats) { stats.UpdateDgCortege(CalculateDgCortege()); });
        });
    });
}

void GameManager::BuyArmyTier() {
    UIManager* ui = _container->UI();
    ReadyToPlayScreen* lobby = ui ? ui->GetScreen<ReadyToPlayScreen>() : nullptr;
    if (!HasFurtherTier()) {
        // No tier left: nothing is taken (the button reads FULL and is off from the boot on).
        if (lobby) {
            ShowArmyTierPrice(*lobby);
        }
        return;
    }
    if (!TryToBuy(GetPrice(PlayerDataManager::SaveFile().armyLevel))) {
        return;
    }
    PlayerDataManager::OnUpArmyLevel();
    With(_container->Creatures(),
         [this](CreatureManager& creatures) { creatures.UpdateArmy(_config->creatures); });
    if (lobby) {
        ShowArmyTierPrice(*lobby);
        With(lobby->statsRealGroup.Get(),
             [this](StatsRealGroup& stats) { stats.UpdateDgUnit(CalculateDgPlayer()); });
    }
}

void GameManager::BuyCompanion() {
    CompanionManager* companions = _container->Companion();
    // One fresh companion a scene: a second tap takes no coins.
    if (State != GameState::READY_TO_PLAY || !companions || !companions->CanAddCompanion()) {
        return;
    }
    if (!TryToBuy(_config->companion.price)) {
        return;
    }
    companions->AddCompanion();
    if (companions->isSpawned) {
        PlayerDataManager::CompanionSaveRemainingTime(_config->companion.healer.timePlay);
    }
}

void GameManager::ResumeCompanion() {
    const float saved = PlayerDataManager::SaveFile().companionTime;
    if (!(saved > 0.0f)) {
        return;
    }
    // No companion stays longer than a fresh one: an edited record cannot grant one for ever.
    With(_container->Companion(), [&](CompanionManager& companions) {
        companions.AddCompanion(std::min(saved, _config->companion.healer.timePlay));
    });
}

// The price of the next tier, or "FULL" on a button turned off once no tier is left to buy:
// a price for a tier that does not exist would only invite a tap that takes nothing.
void GameManager::ShowArmyTierPrice(ReadyToPlayScreen& lobby) {
    if (HasFurtherTier()) {
        SetText(lobby.armyUPCost,
                Extensions::ToSimplifiedCount(GetPrice(PlayerDataManager::SaveFile().armyLevel)));
        return;
    }
    With(lobby.armyTierUpgradeBtn.Get(), [](Button& button) { button.interactable = false; });
    SetText(lobby.armyUPCost, "FULL");
}

// --- catalogue and windows ------------------------------------------------------------

void GameManager::ShowCatalogue() {
    UIManager* ui = _container->UI();
    if (!ui) {
        return;
    }
    ui->LightUpWindow<ShowCreaturesWindow>();
    With(ui->GetScreen<ReadyToPlayScreen>(), [](ReadyToPlayScreen& lobby) { lobby.ToggleUnlockTo(false); });
    ShowMeleeTab();
}

void GameManager::ShowMeleeTab() {
    With(_container->UI(), [this](UIManager& ui) {
        With(ui.GetWindow<ShowCreaturesWindow>(), [this](ShowCreaturesWindow& catalogue) {
            const CreatureData* first = _config->creatures.meleeCreaturesVisuals.front();
            catalogue.ShowMelee(first);
            const Ref<ShowCreaturesWindow> window(&catalogue);
            catalogue.OnWindowShow = [window, first] {
                if (window) {
                    window->ShowMelee(first);
                }
            };
        });
    });
}

void GameManager::ShowRangedTab() {
    With(_container->UI(), [this](UIManager& ui) {
        With(ui.GetWindow<ShowCreaturesWindow>(), [this](ShowCreaturesWindow& catalogue) {
            const CreatureData* first = _config->creatures.rangedCreaturesVisuals.front();
            catalogue.ShowRanged(first);
            const Ref<ShowCreaturesWindow> window(&catalogue);
            catalogue.OnWindowShow = [window, first] {
                if (window) {
                    window->ShowRanged(first);
                }
            };
        });
    });
}

void GameManager::HideWindows() {
    With(_container->UI(), [](UIManager& ui) { ui.HideAllWindows(); });
}

void GameManager::CollectOfflineIncome() {
    PlayerDataManager::AddCoins(_income);
    RefreshCoins();
    HideWindows();
}

void GameManager::CollectOfflineIncomeDoubled() {
    // Twice the amount, kept within the int range.
    PlayerDataManager::AddCoins(_income > INT_MAX / 2 ? INT_MAX : 2 * _income);
    RefreshCoins();
    HideWindows();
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
    With(_container->PreparationGame(), [](PreparationGame& preparation) { preparation.HideLobby(); });
    With(_container->Creatures(), [](CreatureManager& creatures) { creatures.InitArenaArmyes(); });
    With(_container->Arena(), [](Arena& arena) { arena.OnStartGame(); });
    With(_container->Companion(), [](CompanionManager& companion) { companion.OnStartGame(GameState::ON); });
    With(_container->LevelStatistics(), [](LevelStatistics& statistics) { statistics.Initialize(); });
    With(_container->UI(), [](UIManager& ui) {
        With(ui.GetScreen<MoveScreen>(), [](MoveScreen& screen) {
            With(screen.TowerProgressBarUIManager(),
                 [](TowerProgressBarUIManager& bar) { bar.Initialize(); });
        });
    });
    _startedLevel = PlayerDataManager::SaveFile().fakeLevelNumber;
    With(_analytics.Get(),
         [this](TalvaneAnlyticsManager& analytics) { analytics.OnLevelStart(_startedLevel); });
}

// Once the level has ended, a fight that starts or is won afterwards (a shot still in the
// air, a squad that dies after the win) leaves the end state and its screen alone.
void GameManager::StartFightCreature() {
    if (IsEndGame) {
        return;
    }
    State = GameState::ON;
    With(RageBar(_container.Get()), [](RageUIManager& rage) { rage.RageActivateButton(); });
}

void GameManager::StartFightCortege() {
    if (!IsEndGame) {
        State = GameState::ON;
    }
}

void GameManager::PlayerWinFight() {
    if (IsEndGame) {
        return;
    }
    With(RageBar(_container.Get()), [](RageUIManager& rage) { rage.RageDisactivateButton(); });
    With(_container->Creatures(), [](CreatureManager& creatures) { creatures.OnWinFight(); });
    With(_container->UI(), [](UIManager& ui) { ui.LightUpScreen<MoveScreen>(); });
    State = GameState::Move;
}

// No part of the arena connects a player squad, so nothing calls this; it is kept as
// the controller offers it.
void GameManager::EnemyWinFight() {
    With(RageBar(_container.Get()), [](RageUIManager& rage) { rage.RageDisactivateButton(); });
    State = GameState::LOSE;
    With(_container->Creatures(), [](CreatureManager& creatures) { creatures.OnGameEnd(); });
    With(_container->Companion(),
         [](CompanionManager& companion) { companion.OnStartGame(GameState::LOSE); });
    Invoke("Lose", 2.5f);
}

// The level's result is decided here, once, and applied to the save record in one write
// (LevelEnd); the end screens 0.5 s later only show it. The rage button goes at once: a
// level that has ended takes no more rage.
void GameManager::CheckWinOrLoseGameCondition(GameResult gameResult) {
    IsEndGame = true;
    if (gameResult == GameResult::Lose) {
        if (State == GameState::WIN) {
            return;
        }
        State = GameState::LOSE;
    } else if (gameResult == GameResult::Win) {
        if (State == GameState::LOSE) {
            return;
        }
        State = GameState::WIN;
    } else {
        return;
    }
    With(RageBar(_container.Get()), [](RageUIManager& rage) { rage.RageDisactivateButton(); });
    With(_container->Creatures(), [](CreatureManager& creatures) { creatures.OnGameEnd(); });
    With(_container->Companion(), [](CompanionManager& companion) { companion.OnStartGame(State); });
    LevelEnd::Decide(gameResult, *_container);
    Invoke(gameResult == GameResult::Win ? "Win" : "Lose", 0.5f);
}

bool GameManager::EnoughSlavesFreed() const {
    if (LevelEnd::Result().Decided()) {
        return LevelEnd::Result().Counted();
    }
    const LevelStatistics* statistics = _container->LevelStatistics();
    return !statistics || statistics->SlavesMinimumSaved();
}

void GameManager::Win() {
    With(_container->UI(), [this](UIManager& ui) {
        ui.LightUpScreen<WinScreen>();
        With(ui.GetScreen<WinScreen>(), [this](WinScreen& screen) {
            const Ref<GameManager> self(this);
            screen.ShowVictoryUI(_container->LevelStatistics(), winIncome, [self] {
                if (self) {
                    self->VictoryContinuation();
                }
            });
        });
    });
    const PlayerData& data = PlayerDataManager::SaveFile();
    With(_analytics.Get(), [&](TalvaneAnlyticsManager& analytics) {
        // The level that was started: a counted win has already moved fakeLevelNumber on.
        analytics.OnLevelFinish(_startedLevel, static_cast<float>(data.coinsCount));
    });
}

void GameManager::Lose() {
    With(_container->UI(), [](UIManager& ui) {
        ui.LightUpScreen<LoseScreen>();
        With(ui.GetScreen<LoseScreen>(), [](LoseScreen& screen) {
            SetText(screen.income, std::to_string(loseIncome));
            With(screen.roulette.Get(), [](Roulette& roulette) { roulette.StartRotating(loseIncome); });
            screen.ActivateNextBtn();
        });
    });
    const PlayerData& data = PlayerDataManager::SaveFile();
    With(_analytics.Get(), [&](TalvaneAnlyticsManager& analytics) {
        analytics.OnLevelFail(_startedLevel, static_cast<float>(data.coinsCount));
    });
}

// --- level end ------------------------------------------------------------------------

namespace {
// base x a multiplier above 0, kept within the int range.
int Multiplied(int base) {
    if (GameManagerStatics::rouleteMultiplier <= 0) {
        return base;
    }
    return Extensions::ClampToInt(std::int64_t(base) * std::int64_t(GameManagerStatics::rouleteMultiplier));
}
} // namespace

// Once the level's end is decided, it has paid the base income: these pay what the
// multiplier adds to it.
void GameManager::AddWinReward() {
    if (LevelEnd::Result().Decided()) {
        LevelEnd::PayReward(rouleteMultiplier);
        return;
    }
    reward = Multiplied(winIncome);
    PlayerDataManager::AddCoins(reward);
}

void GameManager::AddLoseIncome() {
    if (LevelEnd::Result().Decided()) {
        LevelEnd::PayReward(rouleteMultiplier);
        return;
    }
    reward = Multiplied(loseIncome);
    PlayerDataManager::AddCoins(reward);
}

void GameManager::VictoryContinuation() {
    UIManager* ui = _container->UI();
    WinScreen* screen = ui ? ui->GetScreen<WinScreen>() : nullptr;
    if (!screen) {
        return;
    }
    if (EnoughSlavesFreed()) {
        screen->ShowRouletteUI();
        SetText(screen->income, std::to_string(winIncome));
        With(screen->roulette.Get(), [](Roulette& roulette) { roulette.StartRotating(winIncome); });
        screen->ActivateNextBtn();
        return;
    }
    screen->ShowBackground();
    With(screen->PenaltyUI(), [this](PenaltiUI& penalty) {
        penalty.node().SetActive(true);
        penalty.Initialize(GetPrice(PlayerDataManager::SaveFile().armyLevel));
    });
}

void GameManager::BindEndScreens(UIManager& ui) {
    if (WinScreen* win = ui.GetScreen<WinScreen>()) {
        Bind(win->nextBtn, &GameManager::CollectWin);
        if (Roulette* roulette = win->roulette.Get()) {
            Bind(roulette->stopBtn, &GameManager::StopWinRoulette);
        }
        Bind(win->BackToMergeBtn, &GameManager::CollectWin);
    }
    if (LoseScreen* lose = ui.GetScreen<LoseScreen>()) {
        Bind(lose->nextBtn, &GameManager::CollectLose);
        if (Roulette* roulette = lose->roulette.Get()) {
            Bind(roulette->stopBtn, &GameManager::StopLoseRoulette);
        }
    }
}

bool GameManager::LeavingEndScreen() const {
    const Scene* game = scene();
    return !game || game->reloadRequested();
}

void GameManager::ReloadScene() {
    if (Scene* game = scene()) {
        game->RequestReload();
    }
}

void GameManager::CollectWin() {
    if (LeavingEndScreen()) {
        return;
    }
    AddWinReward();
    ReloadScene();
}

void GameManager::StopWinRoulette() {
    if (LeavingEndScreen()) {
        return;
    }
    With(_container->UI(), [](UIManager& ui) {
        With(ui.GetScreen<WinScreen>(), [](WinScreen& screen) {
            With(screen.nextBtn.Get(), [](Button& next) { next.node().SetActive(false); });
            With(screen.roulette.Get(), [](Roulette& roulette) { roulette.StopRotating(); });
        });
    });
    AddWinReward();
    ReloadScene();
}

void GameManager::CollectLose() {
    if (LeavingEndScreen()) {
        return;
    }
    AddLoseIncome();
    ReloadScene();
}

// The defeat wheel stops as the victory one does: a player who stops a spinning wheel
// expects the multiplier it shows.
void GameManager::StopLoseRoulette() {
    if (LeavingEndScreen()) {
        return;
    }
    With(_container->UI(), [](UIManager& ui) {
        With(ui.GetScreen<LoseScreen>(), [](LoseScreen& screen) {
            With(screen.roulette.Get(), [](Roulette& roulette) { roulette.StopRotating(); });
        });
    });
    AddLoseIncome();
    ReloadScene();
}

// The unlock presentation. The sequence is the controller's, so the window and its card are
// read through references after every wait.
Sequence GameManager::ShowUnlockedRoutine(const CreatureData* data) {
    if (!data) {
        co_return;
    }
    co_await WaitForSeconds(1.0f);
    UIManager* ui = _container->UI();
    if (!ui) {
        co_return;
    }
    ui->LightUpWindow<UnlockedCardWindow>();
    const Ref<UnlockedCardWindow> window(ui->GetWindow<UnlockedCardWindow>());
    if (!window) {
        co_return;
    }
    if (CreatureInfo* card = window->creatureCard.Get()) {
        card->UpdateVisualTo(data);
        card->node().SetLocalScale(glm::vec3(2.0f));
        if (RectTransform* rect = card->node().GetComponent<RectTransform>()) {
            rect->anchoredPosition = glm::vec2(0.0f);
        }
    }
    if (CanvasGroup* group = window->Group()) {
        group->alpha = 0.0f;
    }
    // Four steps of 0.3 every 0.1 s: the fourth reaches full opacity.
    for (;;) {
        CanvasGroup* group = window ? window->Group() : nullptr;
        if (!group || group->alpha >= 1.0f) {
            break;
        }
        co_await WaitForSeconds(0.1f);
        if (CanvasGroup* shown = window ? window->Group() : nullptr) {
            shown->alpha = std::min(1.0f, shown->alpha + 0.3f);
        }
    }
    if (!window) {
        co_return;
    }
    window->StartAnim();
    co_await WaitForSeconds(4.0f);
    if (!window) {
        co_return;
    }
    co_await window->ShrinkRoutine();
    if (!window) {
        co_return;
    }
    co_await window->MovementRoutine();
    With(_container->UI(), [](UIManager& ui) {
        ui.HideAllWindows();
        With(ui.GetScreen<ReadyToPlayScreen>(), [](ReadyToPlayScreen& lobby) { lobby.ToggleUnlockTo(true); });
    });
}

} // namespace Fenwold
