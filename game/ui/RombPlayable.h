#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

// Spins its node about the node's own up axis, 55 degrees per second of fixed steps; the
// other two axes are left alone.
class RombPlayable : public ComponentOf<RombPlayable> {
public:
    static constexpr float DegreesPerSecond = 55.0f;

    void FixedUpdate() override;
};

} // namespace Fenwold
