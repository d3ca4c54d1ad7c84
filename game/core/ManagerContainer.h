#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Arena;
class ArenaUnits;
class CompanionManager;
class CreatureManager;
class EnvironmentManager;
class GameFlow;
class GameManager;
class InputManager;
class LevelStatistics;
class PreparationGame;
class Rage;
class RageMeter;
class TutorialManager;
class UIManager;

// The scene's registry of managers: authored references, read-only at run time.
// Managers reach each other only through it. The accessors return nullptr for a
// manager the scene does not have (or that was destroyed).
//
// It sits below every game folder, so it names the managers without including them. A
// folder below a manager asks for the interface that folder owns (Flow(), Units(), Meter());
// a folder at or above it asks for the manager itself, whose type is complete there.
class ManagerContainer : public ComponentOf<ManagerContainer> {
public:
    /// @name What the folders below a manager may ask of it
    /// @{
    GameFlow* Flow() const;
    ArenaUnits* Units() const;
    class RageMeter* Meter() const;
    /// @}

    template <class T = class GameManager> T* GameManager() const {
        return static_cast<T*>(_gameManager.Get());
    }
    class InputManager* InputManager() const;
    template <class T = class CreatureManager> T* Creatures() const {
        return static_cast<T*>(_creatureManager.Get());
    }
    class UIManager* UI() const;
    class EnvironmentManager* Environment() const;
    class TutorialManager* Tutorial() const;
    class CompanionManager* Companion() const;
    class Arena* Arena() const;
    template <class T = class Rage> T* Rage() const { return static_cast<T*>(_rage.Get()); }
    class PreparationGame* PreparationGame() const;
    class LevelStatistics* LevelStatistics() const;

    // Authored settings, made by the scene builder.
    Ref<GameFlow> _gameManager;
    Ref<class InputManager> _inputManager;
    Ref<ArenaUnits> _creatureManager;
    Ref<class UIManager> _uiManager;
    Ref<class EnvironmentManager> _environment;
    Ref<class TutorialManager> _tutorial;
    Ref<class CompanionManager> _companionManager;
    Ref<class Arena> _arena;
    Ref<class RageMeter> _rage;
    Ref<class PreparationGame> _preparationGame;
    Ref<class LevelStatistics> _levelStatistics;
};

} // namespace Fenwold
