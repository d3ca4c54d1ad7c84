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
#include <functional>
#include <memory>
#include <vector>

namespace Fenwold {

class Button;
class ManagerContainer;
class PterodactylManager;
class TalvaneAnlyticsManager;

// The controller of the one game scene, the front the rest of the game calls. It holds the
// game state and the other process-wide values (GameManagerStatics, which outlive a scene
// reload) and the controller's authored settings; its work is done by its parts, each a
// view of it in a file of its own:
//   GameBoot          the boot from the save record, the lobby wired (once per scene load);
//   LobbyShop         the lobby's purchases, figures, catalogue and offline income;
//   GameStateMachine  the state's moves as the level starts, fights start and end, and the
//                     level ends (LevelEnd decides and applies the result at once);
//   SceneTransitions  the end screens 0.5 s later and their buttons, which pay and reload.
//
// Offline income: at a fresh start of the app (not at the reload after a level) the time
// away is measured from the save record's lastLoginTime before Login stamps the new one;
// when it pays more than 0 the offline-income window opens over the lobby.
class GameManager : public ComponentOf<GameManager, GameFlow>, public GameManagerStatics {
public:
    const ConfigMaster& Config() const { return *_config; }
    const ConfigMaster* ConfigIfLoaded() const override { return _config.get(); }

    void Awake() override;
    // The boot (GameBoot), once per scene load.
    void Start() override;

    /// @name The game state (GameStateMachine)
    /// @{
    // The play button: prepares the arena, hides the screens and runs the intro, which
    // ends in StartGame.
    void OnTapToPlay();
    void StartGame() override;
    void StartFightCreature() override;
    void StartFightCortege() override;
    void PlayerWinFight() override;
    // A defeat of the player's own squad; not connected by the arena (see GameStateMachine).
    void EnemyWinFight();
    void CheckWinOrLoseGameCondition(GameResult gameResult) override;
    /// @}

    /// @name Level end (SceneTransitions)
    /// @{
    static void AddWinReward();
    static void AddLoseIncome();
    void VictoryContinuation();
    // Seconds a stopped roulette stays on screen, its multiplier and the paid amount shown,
    // before the scene reloads into the lobby.
    static constexpr float RouletteResultSeconds = 1.0f;
    // A button has paid the level's end and the scene is about to reload (at the end of this
    // frame, or once the stopped roulette has been shown): further taps do nothing.
    bool LeavingEndScreen() const;
    /// @}

    /// @name Lobby purchases (LobbyShop)
    /// @{
    int GetPrice(int boughtCount) const;
    bool TryToBuy(int price);
    bool HasFurtherTier() const;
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

    // Runs `handler` on a tap of `button`, for as long as this controller lives.
    void Bind(const Ref<Button>& button, std::function<void()> handler);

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
    friend class GameBoot;
    friend class GameStateMachine;
    friend class SceneTransitions;

    // The controller as its parts take it, from the const reads too.
    GameManager& Self() const { return const_cast<GameManager&>(*this); }

    // fakeLevelNumber when the level started; the finish and fail reports name the same level.
    int _startedLevel = 0;
    // A stopped roulette is being shown before the reload.
    bool _showingResult = false;
};

} // namespace Fenwold
