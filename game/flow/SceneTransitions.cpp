/*
 * Shows the end screen of a finished level, pays its reward and reloads the scene. Win and Lose
 * fill the screens, while BindEndScreens connects their buttons to the Collect and Stop methods.
 * Each of those first asks LeavingEndScreen, then pays, then reloads, either at once or after the
 * stopped wheel has been on view. The reward depends on shared static values, chiefly
 * rouleteMultiplier, so a wheel has to be stopped before the payment is made.
 */
#include "game/flow/SceneTransitions.h"

#include "game/data/Extensions.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/TalvaneAnlyticsManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/LevelEnd.h"
#include "game/flow/LobbyShop.h"
#include "game/ui/LoseScreen.h"
#include "game/ui/PenaltiUI.h"
#include "game/ui/Roulette.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinScreen.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

#include <cstdint>

namespace Fenwold {

void SceneTransitions::Win() const {
    With(_container->UI(), [this](UIManager& ui) {
        ui.LightUpScreen<WinScreen>();
        With(ui.GetScreen<WinScreen>(), [this](WinScreen& screen) {
            // The screen keeps this callback for its continue step, so it holds a checked
            // reference to the controller instead of this object, which may be gone by then.
            const Ref<GameManager> self(&_game);
            screen.ShowVictoryUI(_container->LevelStatistics(), GameManagerStatics::winIncome, [self] {
                if (self) {
                    self->VictoryContinuation();
                }
            });
        });
    });
    const PlayerData& data = PlayerDataManager::SaveFile();
    With(_game._analytics.Get(), [&](TalvaneAnlyticsManager& analytics) {
        // The level that was started: a counted win has already moved fakeLevelNumber on.
        analytics.OnLevelFinish(_game._startedLevel, static_cast<float>(data.coinsCount));
    });
}

void SceneTransitions::Lose() const {
    With(_container->UI(), [](UIManager& ui) {
        ui.LightUpScreen<LoseScreen>();
        With(ui.GetScreen<LoseScreen>(), [](LoseScreen& screen) {
            SetText(screen.income, std::to_string(GameManagerStatics::loseIncome));
            // The wheel gets the same unmultiplied income that the label shows; the multiplier
            // enters only at payment.
            With(screen.roulette.Get(),
                 [](Roulette& roulette) { roulette.StartRotating(GameManagerStatics::loseIncome); });
            screen.ActivateNextBtn();
        });
    });
    const PlayerData& data = PlayerDataManager::SaveFile();
    With(_game._analytics.Get(), [&](TalvaneAnlyticsManager& analytics) {
        analytics.OnLevelFail(_game._startedLevel, static_cast<float>(data.coinsCount));
    });
}

namespace {
// base x a multiplier above 0, kept within the int range.
int Multiplied(int base) {
    // Without a positive multiplier the base is paid as it is, not wiped out: base 100 gives 300
    // at multiplier 3 and still 100 at 0. The product is formed in 64 bits, so it cannot overflow
    // before the clamp.
    if (GameManagerStatics::rouleteMultiplier <= 0) {
        return base;
    }
    return Extensions::ClampToInt(std::int64_t(base) * std::int64_t(GameManagerStatics::rouleteMultiplier));
}
} // namespace

void SceneTransitions::AddWinReward() {
    // A decided level has its own payment path. Falling through to AddCoins as well would pay the
    // base a second time.
    if (LevelEnd::Result().Decided()) {
        LevelEnd::PayReward(GameManagerStatics::rouleteMultiplier);
        return;
    }
    GameManagerStatics::reward = Multiplied(GameManagerStatics::winIncome);
    PlayerDataManager::AddCoins(GameManagerStatics::reward);
}

void SceneTransitions::AddLoseIncome() {
    if (LevelEnd::Result().Decided()) {
        LevelEnd::PayReward(GameManagerStatics::rouleteMultiplier);
        return;
    }
    GameManagerStatics::reward = Multiplied(GameManagerStatics::loseIncome);
    PlayerDataManager::AddCoins(GameManagerStatics::reward);
}

// Runs when the player continues from the victory panel. Both branches need the win screen, so
// without one nothing happens. The roulette branch opens the next button at once, so the player
// may leave without stopping the wheel.
void SceneTransitions::VictoryContinuation() const {
    UIManager* ui = _container->UI();
    WinScreen* screen = ui ? ui->GetScreen<WinScreen>() : nullptr;
    if (!screen) {
        return;
    }
    if (GameStateMachine(_game).EnoughSlavesFreed()) {
        screen->ShowRouletteUI();
        SetText(screen->income, std::to_string(GameManagerStatics::winIncome));
        With(screen->roulette.Get(),
             [](Roulette& roulette) { roulette.StartRotating(GameManagerStatics::winIncome); });
        screen->ActivateNextBtn();
        return;
    }
    screen->ShowBackground();
    With(screen->PenaltyUI(), [this](PenaltiUI& penalty) {
        penalty.node().SetActive(true);
        // The price is looked up with armyLevel as the number of upgrades already bought, the same
        // count the lobby's purchase check uses.
        penalty.Initialize(LobbyShop(_game).GetPrice(PlayerDataManager::SaveFile().armyLevel));
    });
}

void SceneTransitions::BindEndScreens(UIManager& ui) const {
    // The handlers capture the controller and build a fresh SceneTransitions at each tap, so they
    // do not depend on how long this object lives.
    GameManager* game = &_game;
    if (WinScreen* win = ui.GetScreen<WinScreen>()) {
        _game.Bind(win->nextBtn, [game] { SceneTransitions(*game).CollectWin(); });
        if (Roulette* roulette = win->roulette.Get()) {
            _game.Bind(roulette->stopBtn, [game] { SceneTransitions(*game).StopWinRoulette(); });
        }
        _game.Bind(win->BackToMergeBtn, [game] { SceneTransitions(*game).CollectWin(); });
    }
    if (LoseScreen* lose = ui.GetScreen<LoseScreen>()) {
        _game.Bind(lose->nextBtn, [game] { SceneTransitions(*game).CollectLose(); });
        if (Roulette* roulette = lose->roulette.Get()) {
            _game.Bind(roulette->stopBtn, [game] { SceneTransitions(*game).StopLoseRoulette(); });
        }
    }
}

bool SceneTransitions::LeavingEndScreen() const {
    const Scene* game = _game.scene();
    // Three cases block a tap: no scene to reload, a reload already requested, or a stopped wheel
    // still on view. The last needs its own flag because the reload is requested only after the
    // wait.
    return !game || game->reloadRequested() || _game._showingResult;
}

void SceneTransitions::ReloadAfterResult() const {
    // Set before the sequence starts, so a tap during the wait cannot pay again.
    _game._showingResult = true;
    _game.StartSequence(ShowResultThenReload(Ref<GameManager>(&_game)));
}

// Static, with the reference taken by value: the sequence outlives the SceneTransitions that
// started it and may outlive the controller, which is why it is looked up again after the wait.
Sequence SceneTransitions::ShowResultThenReload(Ref<GameManager> game) {
    co_await WaitForSecondsRealtime(GameManager::RouletteResultSeconds);
    if (GameManager* controller = game.Get()) {
        SceneTransitions(*controller).ReloadScene();
    }
}

void SceneTransitions::ReloadScene() const {
    if (Scene* game = _game.scene()) {
        game->RequestReload();
    }
}

void SceneTransitions::CollectWin() const {
    if (LeavingEndScreen()) {
        return;
    }
    // Pays with whatever multiplier is recorded at this moment; this path does not stop the wheel.
    AddWinReward();
    ReloadScene();
}

void SceneTransitions::StopWinRoulette() const {
    if (LeavingEndScreen()) {
        return;
    }
    With(_container->UI(), [](UIManager& ui) {
        With(ui.GetScreen<WinScreen>(), [](WinScreen& screen) {
            With(screen.nextBtn.Get(), [](Button& next) { next.node().SetActive(false); });
            With(screen.BackToMergeBtn.Get(), [](Button& lobby) { lobby.interactable = false; });
            With(screen.roulette.Get(), [](Roulette& roulette) {
                // Has to come before AddWinReward below, which reads the multiplier a stopped
                // wheel records. With the order reversed, the payment would miss the result the
                // player sees.
                roulette.StopRotating();
                With(roulette.stopBtn.Get(), [](Button& stop) { stop.interactable = false; });
            });
        });
    });
    AddWinReward();
    ReloadAfterResult();
}

void SceneTransitions::CollectLose() const {
    if (LeavingEndScreen()) {
        return;
    }
    AddLoseIncome();
    ReloadScene();
}

// The defeat wheel stops as the victory one does: a player who stops a spinning wheel
// expects the multiplier it shows.
void SceneTransitions::StopLoseRoulette() const {
    if (LeavingEndScreen()) {
        return;
    }
    With(_container->UI(), [](UIManager& ui) {
        With(ui.GetScreen<LoseScreen>(), [](LoseScreen& screen) {
            // The button is hidden for the result's display time; the guard above would ignore its
            // taps anyway. This screen has no second exit button to turn off.
            With(screen.nextBtn.Get(), [](Button& next) { next.node().SetActive(false); });
            With(screen.roulette.Get(), [](Roulette& roulette) {
                roulette.StopRotating();
                With(roulette.stopBtn.Get(), [](Button& stop) { stop.interactable = false; });
            });
        });
    });
    // Paid before the wait, not after it, so the coins do not depend on the sequence reaching its
    // end.
    AddLoseIncome();
    ReloadAfterResult();
}

} // namespace Fenwold
