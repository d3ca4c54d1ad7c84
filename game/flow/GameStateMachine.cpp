/*
 * Drives GameManagerStatics::State through a level and tells the managers of each change. The play
 * tap only launches the intro; StartGame then sets Move, and fights switch between ON and Move.
 * CheckWinOrLoseGameCondition raises IsEndGame, which the fight methods test before they write the
 * state, and passes the result to LevelEnd. From then on EnoughSlavesFreed answers from that
 * stored result and no longer from the running statistics.
 */
#include "game/flow/GameStateMachine.h"

#include "game/arena/Arena.h"
#include "game/arena/CompanionManager.h"
#include "game/arena/LevelStatistics.h"
#include "game/arena/PreparationGame.h"
#include "game/army/CreatureManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/TalvaneAnlyticsManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelEnd.h"
#include "game/flow/TutorialManager.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/RageUIManager.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/TowerProgressBarUIManager.h"
#include "game/ui/UIManager.h"

namespace Fenwold {

namespace {
// The arena screen's rage bar, or nullptr.
RageUIManager* RageBar(const ManagerContainer* container) {
    const UIManager* ui = container ? container->UI() : nullptr;
    const MoveScreen* screen = ui ? ui->GetScreen<MoveScreen>() : nullptr;
    return screen ? screen->RageUIManager() : nullptr;
}
} // namespace

// The state stays READY_TO_PLAY here, because the intro still has to run; StartGame is what moves
// it on. Once that has happened, further taps are turned away by this test.
void GameStateMachine::OnTapToPlay() const {
    if (GameManagerStatics::State != GameState::READY_TO_PLAY) {
        return;
    }
    StartCutscene();
    ManageTutorial();
    With(_container->UI(), [](UIManager& ui) {
        With(ui.GetScreen<ReadyToPlayScreen>(), [](ReadyToPlayScreen& lobby) { lobby.StartCameraAnim(); });
    });
}

void GameStateMachine::StartCutscene() const {
    With(_container->Creatures(), [](CreatureManager& creatures) {
        creatures.PrepareForArena(PlayerDataManager::SaveFile().playerArmy);
    });
    With(_container->UI(), [](UIManager& ui) {
        ui.HideAllScreens();
        ui.HideAllWindows();
    });
    // The intro is a sequence handed to the arena to run, so it comes after the army is prepared
    // and the lobby's screens are out of the way.
    With(_container->Arena(), [](Arena& arena) { arena.StartSequence(arena.StartCutscene()); });
}

void GameStateMachine::ManageTutorial() const {
    With(_container->Tutorial(), [&](TutorialManager& tutorial) {
        // The tutorial gets its managers before it can start, and gets them even when the record
        // says it has been passed.
        tutorial.localCopyCreatures = _container->Creatures();
        tutorial.localCopyUI = _container->UI();
        if (!PlayerDataManager::SaveFile().tutorialPassed) {
            tutorial.StartBeginTutorial();
        }
    });
}

void GameStateMachine::StartGame() const {
    With(_container->UI(), [](UIManager& ui) { ui.LightUpScreen<MoveScreen>(); });
    // Set before the managers below are called, so whatever they read of the state is already that
    // of a running level.
    GameManagerStatics::State = GameState::Move;
    With(_container->PreparationGame(), [](PreparationGame& preparation) { preparation.HideLobby(); });
    With(_container->Creatures(), [](CreatureManager& creatures) { creatures.InitArenaArmyes(); });
    With(_container->Arena(), [](Arena& arena) { arena.OnStartGame(); });
    // The companion manager is told a state by argument: ON here, while the game state itself is
    // Move, and WIN or LOSE through the same call when the level ends.
    With(_container->Companion(), [](CompanionManager& companion) { companion.OnStartGame(GameState::ON); });
    With(_container->LevelStatistics(), [](LevelStatistics& statistics) { statistics.Initialize(); });
    With(_container->UI(), [](UIManager& ui) {
        With(ui.GetScreen<MoveScreen>(), [](MoveScreen& screen) {
            With(screen.TowerProgressBarUIManager(),
                 [](TowerProgressBarUIManager& bar) { bar.Initialize(); });
        });
    });
    // Kept as the number stood at the start. It must be stored before the analytics call, whose
    // lambda reads this field and not the save record.
    _game._startedLevel = PlayerDataManager::SaveFile().fakeLevelNumber;
    With(_game._analytics.Get(),
         [this](TalvaneAnlyticsManager& analytics) { analytics.OnLevelStart(_game._startedLevel); });
}

void GameStateMachine::StartFightCreature() const {
    // Writing ON over WIN or LOSE would also defeat CheckWinOrLoseGameCondition, which recognises
    // an earlier contrary result by that state.
    if (GameManagerStatics::IsEndGame) {
        return;
    }
    GameManagerStatics::State = GameState::ON;
    With(RageBar(_container.Get()), [](RageUIManager& rage) { rage.RageActivateButton(); });
}

// The same move to ON as a creature fight, but the rage button is left as it is.
void GameStateMachine::StartFightCortege() const {
    if (!GameManagerStatics::IsEndGame) {
        GameManagerStatics::State = GameState::ON;
    }
}

void GameStateMachine::PlayerWinFight() const {
    if (GameManagerStatics::IsEndGame) {
        return;
    }
    With(RageBar(_container.Get()), [](RageUIManager& rage) { rage.RageDisactivateButton(); });
    With(_container->Creatures(), [](CreatureManager& creatures) { creatures.OnWinFight(); });
    With(_container->UI(), [](UIManager& ui) { ui.LightUpScreen<MoveScreen>(); });
    // Written last, so the creatures' OnWinFight still runs under the fight's state.
    GameManagerStatics::State = GameState::Move;
}

void GameStateMachine::EnemyWinFight() const {
    With(RageBar(_container.Get()), [](RageUIManager& rage) { rage.RageDisactivateButton(); });
    GameManagerStatics::State = GameState::LOSE;
    With(_container->Creatures(), [](CreatureManager& creatures) { creatures.OnGameEnd(); });
    With(_container->Companion(),
         [](CompanionManager& companion) { companion.OnStartGame(GameState::LOSE); });
    _game.Invoke("Lose", 2.5f);
}

// The level's result is decided here, once, and applied to the save record in one write
// (LevelEnd); the end screens 0.5 s later only show it. The rage button goes at once: a
// level that has ended takes no more rage.
void GameStateMachine::CheckWinOrLoseGameCondition(GameResult gameResult) const {
    // Raised before the result is examined, so each return below leaves it up and a late fight
    // cannot change the state.
    GameManagerStatics::IsEndGame = true;
    if (gameResult == GameResult::Lose) {
        // The first result stands: a Lose that follows WIN stops here, before the army, the save
        // record or the end screen is touched. The Win branch does the same for LOSE.
        if (GameManagerStatics::State == GameState::WIN) {
            return;
        }
        GameManagerStatics::State = GameState::LOSE;
    } else if (gameResult == GameResult::Win) {
        if (GameManagerStatics::State == GameState::LOSE) {
            return;
        }
        GameManagerStatics::State = GameState::WIN;
    } else {
        return;
    }
    With(RageBar(_container.Get()), [](RageUIManager& rage) { rage.RageDisactivateButton(); });
    With(_container->Creatures(), [](CreatureManager& creatures) { creatures.OnGameEnd(); });
    With(_container->Companion(),
         [](CompanionManager& companion) { companion.OnStartGame(GameManagerStatics::State); });
    // Must come before the delayed call, so that the result is already decided when the end screen
    // is asked for.
    LevelEnd::Decide(gameResult, *_container);
    _game.Invoke(gameResult == GameResult::Win ? "Win" : "Lose", 0.5f);
}

bool GameStateMachine::EnoughSlavesFreed() const {
    // After the end the verdict answers, not the captive count. A lost level with enough captives
    // freed gives true while it runs and false once it is decided, since a loss is not counted.
    if (LevelEnd::Result().Decided()) {
        return LevelEnd::Result().Counted();
    }
    const LevelStatistics* statistics = _container->LevelStatistics();
    return !statistics || statistics->SlavesMinimumSaved();
}

} // namespace Fenwold
