#pragma once

#include "platform/core/Ref.h"

#include <vector>

namespace Fenwold {

class Creature;

// What the cortege needs of an enemy squad whose volume touches its trigger: the squad
// component (ParentEnemy) implements this beside its component base, and the cortege
// finds it on the touching collider's node. Any other contact is ignored.
class CortegeAttacker {
public:
    virtual ~CortegeAttacker() = default;

    // The squad's own side of the fight starting.
    virtual void StartFight() = 0;
    // The squad's current creatures, in order (handed to StartAttackCortege).
    virtual std::vector<Ref<Creature>> SquadCreatures() const = 0;
};

} // namespace Fenwold
