#pragma once

#include "game/data/ConfigMaster.h"
#include "game/data/CreatureData.h"
#include "game/flow/GameManagerStatics.h"
#include "game/flow/GameState.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace Fenwold {

class ManagerContainer;
class TalvaneAnlyticsManager;

// The controller of the one game scene: boots from the save record, holds the game state
// and the other process-wide values (GameManagerStatics, which outlive a scene reload),
// switches the state as fights start and end, ends the level when the cortege reports
// its result, applies the progress rule and shows the end screen 0.5 s later.
class GameManager : public ComponentOf<GameManager>, public GameManagerStatics {
public:
    const ConfigMaster& Config() const { return *_config; }

    void Awake() override;
    // The boot (PrepareGame), once per scene load.
    void Start() override;

    // The play button: prepares the arena, hides the screens and runs the intro, which
    // ends in StartGame.
    void OnTapToPlay();
    void StartGame();
    void StartFightCreature();
    void StartFightCortege();
    void PlayerWinFight();
    // A defeat of the player's own squad; not connected by the arena (see the note in
    // the cpp file).
    void EnemyWinFight();
    void CheckWinOrLoseGameCondition(GameResult gameResult);

    // Sums the current damage and health of the creatures, in list order; both start at 0.
    template <class CreatureList>
    static void CountArmyPower(const CreatureList& creatures, int& damageArmy, int& healthArmy) {
        damageArmy = 0;
        healthArmy = 0;
        for (const auto& creature : creatures) {
            damageArmy += creature->Stats().damage;
            healthArmy += creature->Stats().health;
        }
    }

    // Authored.
    Ref<ManagerContainer> _container;
    std::shared_ptr<const ConfigMaster> _config;
    Ref<TalvaneAnlyticsManager> _analytics;
    // The offline-income window's amount; nothing assigns it, so it stays 0.
    int _income = 0;

private:
    void PrepareGame();
    void ManagePlayerData();
    void ManageCreatures();
    void ManageArmies();
    void ManageUI();
    void ManageTutorial();
    void StartCutscene();
    // The progress rule of arenas and stages, after a counted win.
    void ApplyProgressRule();
    // Freed captives reach the stage's minimum (always, in a scene without statistics).
    bool EnoughSlavesFreed() const;
    void Win();
    void Lose();
    Sequence ShowUnlockedRoutine(const CreatureData* data);
};

} // namespace Fenwold
