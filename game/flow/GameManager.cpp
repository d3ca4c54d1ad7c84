/*
 * Passes the controller's public calls on to its parts. Each call builds a temporary part around
 * this manager and drops it afterwards, so whatever must last between calls lives in the manager
 * or in the statics. Awake registers the two end-screen calls by name, and Start runs the boot,
 * which wires the lobby through Bind.
 */
#include "game/flow/GameManager.h"

#include "game/flow/GameBoot.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/LobbyShop.h"
#include "game/flow/SceneTransitions.h"
#include "platform/ui/Button.h"

namespace Fenwold {

void GameManager::Awake() {
    // The string is the key the call is registered under, so renaming it means changing whoever
    // invokes it too.
    RegisterCall("Win", [this] { SceneTransitions(*this).Win(); });
    RegisterCall("Lose", [this] { SceneTransitions(*this).Lose(); });
}

void GameManager::Start() {
    GameBoot(*this).PrepareGame();
}

void GameManager::Bind(const Ref<Button>& button, std::function<void()> handler) {
    // A button the scene lacks is skipped without an error.
    if (Button* target = button.Get()) {
        target->onClick.Add(this, std::move(handler));
    }
}

void GameManager::OnTapToPlay() {
    GameStateMachine(*this).OnTapToPlay();
}
void GameManager::StartGame() {
    GameStateMachine(*this).StartGame();
}
void GameManager::StartFightCreature() {
    GameStateMachine(*this).StartFightCreature();
}
void GameManager::StartFightCortege() {
    GameStateMachine(*this).StartFightCortege();
}
void GameManager::PlayerWinFight() {
    GameStateMachine(*this).PlayerWinFight();
}
void GameManager::EnemyWinFight() {
    GameStateMachine(*this).EnemyWinFight();
}
void GameManager::CheckWinOrLoseGameCondition(GameResult gameResult) {
    GameStateMachine(*this).CheckWinOrLoseGameCondition(gameResult);
}

void GameManager::AddWinReward() {
    SceneTransitions::AddWinReward();
}
void GameManager::AddLoseIncome() {
    SceneTransitions::AddLoseIncome();
}
void GameManager::VictoryContinuation() {
    SceneTransitions(*this).VictoryContinuation();
}
bool GameManager::LeavingEndScreen() const {
    // Parts take a non-const manager, so const reads go through Self(), which casts const away; a
    // part method called this way must not change the controller.
    return SceneTransitions(Self()).LeavingEndScreen();
}

int GameManager::GetPrice(int boughtCount) const {
    return LobbyShop(Self()).GetPrice(boughtCount);
}
bool GameManager::TryToBuy(int price) {
    return LobbyShop(*this).TryToBuy(price);
}
bool GameManager::HasFurtherTier() const {
    return LobbyShop(Self()).HasFurtherTier();
}
int GameManager::CalculateHpCortege() const {
    return LobbyShop(Self()).CalculateHpCortege();
}
int GameManager::CalculateDgCortege() const {
    return LobbyShop(Self()).CalculateDgCortege();
}
int GameManager::CalculateDgPlayer() const {
    return LobbyShop(Self()).CalculateDgPlayer();
}

} // namespace Fenwold
