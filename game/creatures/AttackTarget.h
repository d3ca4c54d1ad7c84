#pragma once

#include "game/creatures/CreatureStrategy.h"

namespace Fenwold {

// Stands and attacks the target: asks for a new target when it died, faces it, and goes
// back to MoveToTarget when it left Range (the frame's attack still follows: "ATTACK" is
// set and the cooldown may allow a shot).
class AttackTarget : public CreatureStrategy {
public:
    // Triggers "ATTACK".
    explicit AttackTarget(Creature& self);
    void Act() override;

private:
    Creature& _self;
};

} // namespace Fenwold
