#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Fenwold {

class Cortege;
class Creature;

// What the arena's parts read of the army that plays in it: the army's manager
// (CreatureManager) sits above the arena and implements it; the arena reaches it through
// ManagerContainer::Units() or an authored reference.
class ArenaUnits : public Component {
public:
    // Every enemy creature's death; the level statistics count it.
    Event<> OnEnemyDie;

    // The player's units of the level, out of the cortege or in it.
    virtual const std::vector<Ref<Creature>>& GetPlayerCreatures() const = 0;
    // The cortege of the level being played; nullptr outside one.
    virtual Cortege* CortegeInGame() const = 0;
};

} // namespace Fenwold
