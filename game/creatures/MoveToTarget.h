#pragma once

#include "game/creatures/CreatureStrategy.h"

namespace Fenwold {

// Walks the creature to its target over the navigation mesh, asking for a new target when
// it has none, and hands over to AttackTarget once the target is within Range. A full path
// is computed every frame: an enemy creature the mesh cannot fully reach is removed at
// once (InstantRemoval, no coins); an unreachable cortege or player unit stays the target.
class MoveToTarget : public CreatureStrategy {
public:
    // Triggers "MOVE".
    explicit MoveToTarget(Creature& self);
    void Act() override;

private:
    Creature& _self;
};

} // namespace Fenwold
