#pragma once

#include "game/creatures/CreatureStrategy.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace Fenwold {

class BoostTarget;

// Sends a player unit to a pick-up: the destination is set once, to where the pick-up
// stood when the unit was sent; within rangeCreature of that point the pick-up is
// activated and the unit raises OnTakeBoost (the army then sends it back).
class TakeBoost : public CreatureStrategy {
public:
    // Sets the destination and triggers "MOVE".
    TakeBoost(Creature& self, BoostTarget& boost);
    void Act() override;

    const glm::vec3& TargetPosition() const { return _targetPosition; }

private:
    Creature& _self;
    glm::vec3 _targetPosition;
    Ref<BoostTarget> _boostArena;
};

} // namespace Fenwold
