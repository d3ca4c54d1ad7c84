#pragma once

#include "game/core/GameFlow.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/GameState.h"
#include "game/data/ConfigMaster.h"
#include "game/data/CreatureData.h"
#include "game/data/Extensions.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Fenwold {

class Button;
class ManagerContainer;
class PterodactylManager;
class ReadyToPlayScreen;
class TalvaneAnlyticsManager;
class UIManager;

// The controller of the one game scene: boots from the save record, holds the game state
// and the other process-wide values (GameManagerStatics, which outlive a scene reload),
// wires the lobby (purchases, the catalogue, the offline income, the flyer), switches the
// state as fights start and end, ends the level when the cortege reports its result
// (LevelEnd decides and applies it) and shows the end screen 0.5 s later.
//
// Offline income: at a fresh start of the app (not at the reload after a level) the time
// away is measured from the save record's lastLoginTime before Login stamps the new one;
// when it pays more than 0 the offline-income window opens over the lobby.
class GameManager : public ComponentOf<GameManager, GameFlow>, public GameManagerStatics {
public:
    const ConfigMaster& Config() const { return *_config; }
    const ConfigMaster* ConfigIfLoaded() const override { return _config.get(); }

    void Awake() override;
    // The boot (PrepareGame), once per scene load.
    void Start() override;

    // The play button: prepares the arena, hides the screens and runs the intro, which
    // ends in StartGame.
    void OnTapToPlay();
    void StartGame() override;
    void StartFightCreature() override;
    void StartFightCortege() override;
    void PlayerWinFight() override;
    // A defeat of the player's own squad; not connected by the arena (see the note in
    // the cpp file).
    void EnemyWinFight();
    void CheckWinOrLoseGameCondition(GameResult gameResult) override;

    /// @name Level end
    /// @{
    // reward = winIncome (loseIncome), times rouleteMultiplier when a stopped roulette
    // recorded one above 0, stopping at the top of the int range; then AddCoins(reward),
    // which pays nothing for 0 or less. Once the level's end is decided (LevelEnd), the
    // base was paid with it: only what the multiplier adds is paid, once.
    static void AddWinReward();
    static void AddLoseIncome();
    // The victory panel's continue: the roulette with the win income when enough captives
    // were freed, else the penalty panel on the backdrop, priced at the next army tier.
    void VictoryContinuation();
    /// @}

    /// @name Lobby purchases
    /// @{
    // The price of the next upgrade after `boughtCount` of them: the cost progression's price
    // times priceMult in single precision, rounded down, within 0 .. INT_MAX (a huge count
    // gives the highest price, never a wrapped or negative one).
    int GetPrice(int boughtCount) const;
    // Too few coins: false, nothing changes. Otherwise spends the price (nothing for 0 or
    // less), refreshes the lobby's coin label and returns true.
    bool TryToBuy(int price);
    // A tier above the save record's armyLevel exists.
    bool HasFurtherTier() const;
    // The lobby's stat figures: cortege health and damage, the army's damage.
    int CalculateHpCortege() const;
    int CalculateDgCortege() const;
    int CalculateDgPlayer() const;
    /// @}

    // Sums the current damage and health of the creatures, in list order; both start at 0.
    // The sums stop at the ends of the int range (a huge squad never shows a negative power).
    template <class CreatureList>
    static void CountArmyPower(const CreatureList& creatures, int& damageArmy, int& healthArmy) {
        std::int64_t damage = 0;
        std::int64_t health = 0;
        for (const auto& creature : creatures) {
            damage = Extensions::ClampToInt(damage + creature->Stats().damage);
            health = Extensions::ClampToInt(health + creature->Stats().health);
        }
        damageArmy = static_cast<int>(damage);
        healthArmy = static_cast<int>(health);
    }

    // Authored.
    Ref<ManagerContainer> _container;
    std::shared_ptr<const ConfigMaster> _config;
    Ref<TalvaneAnlyticsManager> _analytics;
    // The lobby's flyer and offline-income rule.
    Ref<PterodactylManager> _pterodactylManager;
    // The offline-income window's amount: the offline reward measured at an app start, 0
    // after a reload.
    int _income = 0;

private:
    void PrepareGame();
    void ManagePlayerData();
    void ManageCreatures();
    void ManageArmies();
    void ManageUI();
    // Opens the offline-income window over the lobby when _income is above 0.
    void ShowOfflineIncome();
    // Flyers cross the lobby now and then; a tapped one pays FlyerReward().
    void StartFlights();
    void ManageTutorial();
    // Lobby button handlers.
    void Bind(const Ref<Button>& button, void (GameManager::*handler)());
    void BuyCortegeHealth();
    void BuyCortegeDamage();
    void BuyArmyTier();
    // The lobby's companion control: a fresh companion for the content's price, once per
    // scene; its full time goes into the save record with the purchase, so quitting before
    // the level loses nothing.
    void BuyCompanion();
    // A companion time left in the save record comes back at every boot, in the lobby
    // before the next level, so the control shows it and it flies into the level.
    void ResumeCompanion();
    void ShowArmyTierPrice(ReadyToPlayScreen& lobby);
    void ShowCatalogue();
    void ShowMeleeTab();
    void ShowRangedTab();
    void HideWindows();
    void CollectOfflineIncome();
    void CollectOfflineIncomeDoubled();
    void RefreshCoins();
    void StartCutscene();
    // The end screens' buttons: each pays once and reloads the game scene; a tap that finds
    // a reload already asked for (a second finger in the same frame) does nothing.
    void BindEndScreens(UIManager& ui);
    void CollectWin();
    void StopWinRoulette();
    void CollectLose();
    void StopLoseRoulette();
    bool LeavingEndScreen() const;
    void ReloadScene();
    // The level's end counted as a win (LevelEnd's decision); before the end, whether the
    // freed captives reach the stage's minimum (always, in a scene without statistics).
    bool EnoughSlavesFreed() const;
    void Win();
    void Lose();
    Sequence ShowUnlockedRoutine(const CreatureData* data);

    // fakeLevelNumber when the level started; the finish and fail reports name the same level.
    int _startedLevel = 0;
};

} // namespace Fenwold
