/*
 * Hands out the scene's managers as plain pointers, so callers can reach one another's systems
 * through one shared component. Each accessor resolves its reference at the moment of the call and
 * caches nothing, so a pointer kept by a caller does not follow later changes to the reference.
 */
#include "game/flow/ManagerContainer.h"

#include "game/arena/Arena.h"
#include "game/arena/CompanionManager.h"
#include "game/arena/LevelStatistics.h"
#include "game/arena/PreparationGame.h"
#include "game/army/CreatureManager.h"
#include "game/army/InputManager.h"
#include "game/army/Rage.h"
#include "game/data/EnvironmentManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "game/ui/UIManager.h"

namespace Fenwold {

// Accessor and class share a name here. The return type is looked up in the namespace and so means
// the class, while inside the class scope the name means the method.
GameManager* ManagerContainer::GameManager() const {
    return _gameManager.Get();
}
InputManager* ManagerContainer::InputManager() const {
    return _inputManager.Get();
}
CreatureManager* ManagerContainer::Creatures() const {
    return _creatureManager.Get();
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
Rage* ManagerContainer::Rage() const {
    return _rage.Get();
}
PreparationGame* ManagerContainer::PreparationGame() const {
    return _preparationGame.Get();
}
LevelStatistics* ManagerContainer::LevelStatistics() const {
    return _levelStatistics.Get();
}

} // namespace Fenwold
