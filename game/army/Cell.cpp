/*
 * Keeps the cell's stack and cleans it lazily: both readers first drop destroyed entries from the
 * top, so one buried under a live creature stays until it surfaces.
 */
#include "game/army/Cell.h"

#include "game/creatures/Creature.h"

#include <cassert>

namespace Fenwold {

void Cell::AssignCreature(Creature& creature) {
    _assignedCreature.push_back(Ref<Creature>(&creature));
}

Creature& Cell::PopCreature() {
    DropGoneFromTop();
    assert(!_assignedCreature.empty() && "PopCreature on an empty cell");
    Creature* top = _assignedCreature.back().Get();
    _assignedCreature.pop_back();
    return *top;
}

Creature* Cell::AssignedCreature() const {
    DropGoneFromTop();
    return _assignedCreature.empty() ? nullptr : _assignedCreature.back().Get();
}

// Const so that AssignedCreature can prune, which is why the stack is mutable.
void Cell::DropGoneFromTop() const {
    while (!_assignedCreature.empty() && !_assignedCreature.back()) {
        _assignedCreature.pop_back();
    }
}

} // namespace Fenwold
