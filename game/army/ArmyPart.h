#pragma once

#include "platform/core/Ref.h"

namespace Fenwold {

class Arena;
class CreatureManager;
class GameFlow;
class ManagerContainer;
class PowerUManager;

// What the army's parts (LobbyBoard, ArenaArmy, ArmyPresentation) share: each is a view of
// the one CreatureManager, made where it is used and holding nothing of its own, so the
// army's lists and its authored settings stay in the component the scene owns. A part never
// keeps `this` in a handler that outlives the call: handlers hold the manager and make the
// part again.
class ArmyPart {
public:
    explicit ArmyPart(CreatureManager& army) : _army(army) {}

protected:
    static Arena* ArenaOf(const Ref<ManagerContainer>& container);
    static GameFlow* GameOf(const Ref<ManagerContainer>& container);
    // The arena screen's overlay placer, or nullptr.
    static PowerUManager* OverlaysOf(const Ref<ManagerContainer>& container);

    CreatureManager& _army;
};

} // namespace Fenwold
