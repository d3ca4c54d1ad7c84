#pragma once

#include <glm/vec3.hpp>

namespace Fenwold {

// One cubic Bézier segment of a stage's road, in world units relative to the arena's
// origin: p0 start, p1 and p2 control points, p3 end.
struct RoadSegment {
    glm::vec3 p0{0.0f};
    glm::vec3 p1{0.0f};
    glm::vec3 p2{0.0f};
    glm::vec3 p3{0.0f};
};

} // namespace Fenwold
