#pragma once

#include <compare>
#include <cstdint>

namespace Fenwold {

// Handle of an agent in NavAgents. Ids are handed out in creation order and never reused,
// so a stale handle never names a newer agent. The default value (0) names no agent.
struct NavAgentId {
    std::uint32_t value = 0;

    explicit operator bool() const { return value != 0; }
    auto operator<=>(const NavAgentId&) const = default;
};

} // namespace Fenwold
