#pragma once

#include "game/creatures/CreatureStrategy.h"
#include "platform/core/Ref.h"

namespace Fenwold {

class Component;

// Walks a player unit back to the moving cortege (its position every frame; the cortege is
// passed as the component it is, since the arena sits above the creatures) and, within
// rangeCortege of it, boards: the creature's BackToCortege removes it. Without a cortege
// (the level ended) the unit stays where it is.
class BackToCortege : public CreatureStrategy {
public:
    // Triggers "MOVE".
    BackToCortege(Creature& self, Component* cortege);
    void Act() override;

private:
    Creature& _self;
    Ref<Component> _cortege;
};

} // namespace Fenwold
