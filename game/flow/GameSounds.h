#pragma once

#include "game/core/GameState.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class ManagerContainer;

// The sounds of the game's moments that other parts raise as events or states: coins paid,
// any interface button (which also swells for a moment under the finger), the level's win
// and loss, and the music loop of where the player is (the lobby's, or the arena's by its
// name once the level starts).
class GameSounds : public ComponentOf<GameSounds> {
public:
    // Authored.
    ManagerContainer* _managerContainer = nullptr;

    GameSounds() = default;
    // A copy listens to nothing until it is enabled.
    GameSounds(const GameSounds& other) : ComponentOf(other), _managerContainer(other._managerContainer) {}

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Subscription _coins;
    Subscription _buttons;
    GameState _lastState = GameState::READY_TO_PLAY;
    bool _started = false;
};

} // namespace Fenwold
