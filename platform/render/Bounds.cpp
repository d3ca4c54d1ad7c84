#include "platform/render/Bounds.h"

#include <cmath>

namespace Fenwold {

Bounds Bounds::Transformed(const glm::mat4& transform) const {
    // Centre and half-size: the new half-size on each axis is the sum of the absolute
    // matrix entries times the old half-sizes (Arvo's method), the same as the eight corners.
    const glm::vec3 c = glm::vec3(transform * glm::vec4(center(), 1.0f));
    const glm::vec3 e = extents();
    glm::vec3 half{0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            half[row] += std::abs(transform[col][row]) * e[col];
        }
    }
    return {c - half, c + half};
}

} // namespace Fenwold
