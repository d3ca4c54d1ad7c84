#pragma once

#include <glm/vec3.hpp>

namespace Fenwold {

// How the arena camera frames the cortege while it drives: it stands at `offset` from the
// cortege (world axes, before any camera turn) and looks at it with a vertical field of
// view of `fieldOfView` degrees. Towers are placed so that this framing shows them.
struct ArenaCameraData {
    glm::vec3 offset{0.0f, 14.0f, -16.0f};
    float fieldOfView = 60.0f;
};

} // namespace Fenwold
