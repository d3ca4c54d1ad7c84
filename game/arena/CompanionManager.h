#pragma once

#include "game/flow/GameState.h"
#include "platform/scene/Component.h"

namespace Fenwold {

// The companion healer. Healing comes with the arena run; until then it records the
// state it was last told about.
class CompanionManager : public ComponentOf<CompanionManager> {
public:
    void OnStartGame(GameState state) { _lastState = state; }
    GameState lastState() const { return _lastState; }

private:
    GameState _lastState = GameState::READY_TO_PLAY;
};

} // namespace Fenwold
