#pragma once

#include "platform/core/Ref.h"

namespace Fenwold {

class Creature;
class Node;

// One formation slot of a squad: where a creature stands, and who holds the place.
struct CreaturePosition {
    // Authored: the slot's place (a child of the squad).
    Ref<Node> _transform;
    Ref<Creature> _creatureOccupier;

    Node* Transform() const { return _transform.Get(); }
    Creature* CreatureOccupier() const { return _creatureOccupier.Get(); }
    void OccupyPosition(const Ref<Creature>& creature) { _creatureOccupier = creature; }
    void DisoccupyPosition() { _creatureOccupier = nullptr; }
};

} // namespace Fenwold
