#pragma once

#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace Fenwold {

// The body of an orbit camera: put on a VirtualCamera's node, it keeps the camera at
// `offset` from the followed target, turned by `heading` degrees about the world's up
// axis (positive turns the offset clockwise seen from above: +90 takes +Z to +X). The
// offset is in world axes at heading 0, so the view does not turn with the target.
// Without a follow target the camera stays where its node is.
class CameraOrbit : public ComponentOf<CameraOrbit> {
public:
    // Degrees; any value (not wrapped).
    float heading = 0.0f;
    // World units from the target at heading 0.
    glm::vec3 offset{0.0f, 10.0f, -10.0f};

    // The camera's place for a target at `target`.
    glm::vec3 PositionAround(const glm::vec3& target) const;
};

} // namespace Fenwold
