#pragma once

#include <glm/vec3.hpp>

namespace Fenwold {

// A ray in world space: from `origin` along `direction` (need not be unit length; must
// not be zero for a query). Cameras make them from screen points.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

} // namespace Fenwold
