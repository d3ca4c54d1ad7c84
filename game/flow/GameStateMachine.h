#pragma once

#include "game/core/GameState.h"
#include "game/flow/FlowPart.h"

namespace Fenwold {

// The game state's moves through a level: the play button (READY_TO_PLAY) sends the army
// into the arena and runs the intro, whose end starts the level (Move); a fight that
// starts makes it ON and a won fight Move again; the cortege's result ends the level (WIN
// or LOSE), has LevelEnd decide and apply it at once, and asks for the end screen 0.5 s
// later. Once the level has ended, a fight that starts or is won afterwards (a shot still
// in the air, a squad that dies after the win) leaves the end state alone.
class GameStateMachine : public FlowPart {
public:
    using FlowPart::FlowPart;

    void OnTapToPlay() const;
    void StartGame() const;
    void StartFightCreature() const;
    void StartFightCortege() const;
    void PlayerWinFight() const;
    // A defeat of the player's own squad; not connected by the arena.
    void EnemyWinFight() const;
    void CheckWinOrLoseGameCondition(GameResult gameResult) const;

    // The level's end counted as a win (LevelEnd's decision); before the end, whether the
    // freed captives reach the stage's minimum (always, in a scene without statistics).
    bool EnoughSlavesFreed() const;

private:
    // The lobby army into the arena, the screens hidden, the arena's intro run.
    void StartCutscene() const;
    void ManageTutorial() const;
};

} // namespace Fenwold
