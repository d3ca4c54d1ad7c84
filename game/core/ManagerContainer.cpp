/*
 * Hands out the game's managers as raw pointers, each getter reading its stored Ref anew on every
 * call and caching nothing.
 */
#include "game/core/ManagerContainer.h"

// The managers' types stay incomplete here: a Ref reads its target without them.

namespace Fenwold {

// Callers get the controller as a GameFlow, so they need not know GameManager.
GameFlow* ManagerContainer::Flow() const {
    return _gameManager.Get();
}
ArenaUnits* ManagerContainer::Units() const {
    return _creatureManager.Get();
}
RageMeter* ManagerContainer::Meter() const {
    return _rage.Get();
}
// The return type is looked up in the namespace, before the class scope opens, where InputManager
// names this method.
InputManager* ManagerContainer::InputManager() const {
    return _inputManager.Get();
}
UIManager* ManagerContainer::UI() const {
    return _uiManager.Get();
}
EnvironmentManager* ManagerContainer::Environment() const {
    return _environment.Get();
}
TutorialManager* ManagerContainer::Tutorial() const {
    return _tutorial.Get();
}
CompanionManager* ManagerContainer::Companion() const {
    return _companionManager.Get();
}
Arena* ManagerContainer::Arena() const {
    return _arena.Get();
}
PreparationGame* ManagerContainer::PreparationGame() const {
    return _preparationGame.Get();
}
LevelStatistics* ManagerContainer::LevelStatistics() const {
    return _levelStatistics.Get();
}

} // namespace Fenwold
