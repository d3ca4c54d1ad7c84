/*
 * Stores the creature kinds in the order they were added and finds them by a linear search that
 * compares identifiers exactly.
 */
#include "game/data/ConfigMaster.h"

#include <cassert>

namespace Fenwold {

const CreatureData* ConfigMaster::FindCreature(std::string_view id) const {
    for (const std::unique_ptr<CreatureData>& kind : _creatureKinds) {
        if (kind->creatureID == id) {
            return kind.get();
        }
    }
    return nullptr;
}

std::vector<const CreatureData*> ConfigMaster::CreatureKinds() const {
    std::vector<const CreatureData*> kinds;
    kinds.reserve(_creatureKinds.size());
    for (const std::unique_ptr<CreatureData>& kind : _creatureKinds) {
        kinds.push_back(kind.get());
    }
    return kinds;
}

CreatureData& ConfigMaster::AddCreature(std::string id) {
    assert(FindCreature(id) == nullptr);
    // Each kind gets its own heap allocation, so the references and pointers handed out earlier
    // stay valid when the vector grows.
    _creatureKinds.push_back(std::make_unique<CreatureData>());
    _creatureKinds.back()->creatureID = std::move(id);
    return *_creatureKinds.back();
}

} // namespace Fenwold
