#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class GameManager;
class InputManager;
class CreatureManager;
class UIManager;
class EnvironmentManager;
class TutorialManager;
class CompanionManager;
class Arena;
class Rage;
class PreparationGame;
class LevelStatistics;

// The scene's registry of managers: authored references, read-only at run time.
// Managers reach each other only through it. The accessors return nullptr for a
// manager the scene does not have (or that was destroyed).
class ManagerContainer : public ComponentOf<ManagerContainer> {
public:
    class GameManager* GameManager() const;
    class InputManager* InputManager() const;
    class CreatureManager* Creatures() const;
    class UIManager* UI() const;
    class EnvironmentManager* Environment() const;
    class TutorialManager* Tutorial() const;
    class CompanionManager* Companion() const;
    class Arena* Arena() const;
    class Rage* Rage() const;
    class PreparationGame* PreparationGame() const;
    class LevelStatistics* LevelStatistics() const;

    // Authored settings, made by the scene builder.
    Ref<class GameManager> _gameManager;
    Ref<class InputManager> _inputManager;
    Ref<class CreatureManager> _creatureManager;
    Ref<class UIManager> _uiManager;
    Ref<class EnvironmentManager> _environment;
    Ref<class TutorialManager> _tutorial;
    Ref<class CompanionManager> _companionManager;
    Ref<class Arena> _arena;
    Ref<class Rage> _rage;
    Ref<class PreparationGame> _preparationGame;
    Ref<class LevelStatistics> _levelStatistics;
};

} // namespace Fenwold
