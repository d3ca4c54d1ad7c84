#pragma once

#include "game/creatures/CreatureStrategy.h"
#include "platform/core/Ref.h"

namespace Fenwold {

class Cortege;

// Walks a player unit back to the moving cortege (its position every frame) and, within
// rangeCortege of it, boards: the creature's BackToCortege removes it. Without a cortege
// (the level ended) the unit stays where it is.
class BackToCortege : public CreatureStrategy {
public:
    // Triggers "MOVE".
    BackToCortege(Creature& self, Cortege* cortege);
    void Act() override;

private:
    Creature& _self;
    Ref<Cortege> _cortege;
};

} // namespace Fenwold
