/*
 * Finds the arena, the game flow and the overlay placer through the manager's container reference,
 * testing each link before following it so that a missing one gives nullptr.
 */
#include "game/army/ArmyPart.h"

#include "game/arena/Arena.h"
#include "game/core/GameFlow.h"
#include "game/core/ManagerContainer.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/PowerUManager.h"
#include "game/ui/UIManager.h"
#include "platform/scene/Node.h"

namespace Fenwold {

Arena* ArmyPart::ArenaOf(const Ref<ManagerContainer>& container) {
    ManagerContainer* c = container.Get();
    return c ? c->Arena() : nullptr;
}

GameFlow* ArmyPart::GameOf(const Ref<ManagerContainer>& container) {
    ManagerContainer* c = container.Get();
    return c ? c->Flow() : nullptr;
}

// Nothing is cached: the chain is walked again on each call, so the result follows whatever screen
// the UI holds then.
PowerUManager* ArmyPart::OverlaysOf(const Ref<ManagerContainer>& container) {
    ManagerContainer* c = container.Get();
    UIManager* ui = c ? c->UI() : nullptr;
    MoveScreen* screen = ui ? ui->GetScreen<MoveScreen>() : nullptr;
    return screen ? screen->node().GetComponentInChildren<PowerUManager>(true) : nullptr;
}

} // namespace Fenwold
