#pragma once

#include <compare>
#include <cstdint>

namespace Fenwold {

// Handle of a collider in a PhysicsWorld. Ids are handed out in creation order and never
// reused, so a stale handle never names a newer collider and sorting by id is sorting by
// age. The default value (0) names no collider.
struct ColliderId {
    std::uint32_t value = 0;

    explicit operator bool() const { return value != 0; }
    auto operator<=>(const ColliderId&) const = default;
};

} // namespace Fenwold
