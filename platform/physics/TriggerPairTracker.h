#pragma once

#include "platform/physics/ColliderId.h"
#include "platform/physics/TriggerContact.h"

#include <cstddef>
#include <vector>

namespace Fenwold {

// Turns the set of pairs overlapping at each detection into Enter / Stay / Exit reports.
// Used by PhysicsWorld; knows nothing of Bullet.
class TriggerPairTracker {
public:
    // `overlapping`: the pairs overlapping now (phase ignored; order of a pair's two
    // colliders and duplicates do not matter). Returns one report per pair that overlaps
    // now or did at the previous call: Enter when new, Stay when kept, Exit when gone,
    // sorted by (first, second) id.
    std::vector<TriggerContact> Update(std::vector<TriggerContact> overlapping);

    // Drops a tracked pair without an Exit; used when its Enter was never delivered.
    void Forget(ColliderId a, ColliderId b);

    std::size_t Count() const { return _tracked.size(); }
    void Clear() { _tracked.clear(); }

private:
    // Sorted by (first, second), first < second.
    std::vector<TriggerContact> _tracked;
};

} // namespace Fenwold
