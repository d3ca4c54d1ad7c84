#pragma once

#include "platform/physics/ColliderId.h"

#include <cstdint>

namespace Fenwold {

enum class ContactPhase { Enter, Stay, Exit };

// One report about a pair of overlapping colliders of which at least one is a trigger.
// `first` has the lower id. The user ids are copied when the pair is found, so an Exit
// caused by removing a collider still tells whose it was.
struct TriggerContact {
    ContactPhase phase = ContactPhase::Enter;
    ColliderId first;
    ColliderId second;
    std::uint64_t firstUserId = 0;
    std::uint64_t secondUserId = 0;
};

} // namespace Fenwold
