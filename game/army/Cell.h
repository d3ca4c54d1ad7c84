#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Fenwold {

class Creature;

// One cell of the lobby's merge board. Its node carries a collider on the layer "Grid" so
// the lobby input can point at it.
//
// A cell holds a stack of creatures, the last assigned on top; only the top one counts for
// the board. A creature destroyed while on the stack counts as gone: it is skipped as if it
// had been popped.
//
//   cell.AssignCreature(creature);
//   if (cell.HasCreatureAssigned()) { Creature* top = cell.AssignedCreature(); }
class Cell : public ComponentOf<Cell> {
public:
    // Authored: a cell on the enemy side is never picked from and never dropped on.
    bool _enemySide = false;

    // Pushes the creature on top of the stack.
    void AssignCreature(Creature& creature);
    // Removes and returns the top creature. The cell must hold one (HasCreatureAssigned).
    Creature& PopCreature();
    // Empties the stack; the creatures' nodes are left as they are.
    void Clear() { _assignedCreature.clear(); }

    bool HasCreatureAssigned() const { return AssignedCreature() != nullptr; }
    // The top creature, or nullptr for an empty cell.
    Creature* AssignedCreature() const;
    bool EnemySide() const { return _enemySide; }
    // Creatures on the stack, bottom first (destroyed ones included until they are skipped).
    std::size_t StackSize() const { return _assignedCreature.size(); }

private:
    // Drops destroyed creatures from the top, so the top entry is a live one or none.
    void DropGoneFromTop() const;

    mutable std::vector<Ref<Creature>> _assignedCreature;
};

} // namespace Fenwold
