#pragma once

#include "game/core/GameState.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class ConfigMaster;

// What the parts of the game below the controller ask of it. The controller (GameManager,
// which sits above them) implements it; they reach it through ManagerContainer::Flow().
class GameFlow : public Component {
public:
    // The content the scene was built from; nullptr before the controller was given it.
    virtual const ConfigMaster* ConfigIfLoaded() const = 0;
    // The arena's intro is over: the level runs.
    virtual void StartGame() = 0;
    // Units leave the cortege to meet a squad; a squad reached the cortege; a squad was beaten.
    virtual void StartFightCreature() = 0;
    virtual void StartFightCortege() = 0;
    virtual void PlayerWinFight() = 0;
    // The cortege reached the end of its road, or fell.
    virtual void CheckWinOrLoseGameCondition(GameResult gameResult) = 0;
};

} // namespace Fenwold
