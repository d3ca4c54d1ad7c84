#pragma once

#include <glm/glm.hpp>

namespace Fenwold {

// An axis-aligned box, `min` to `max` on each axis (world units). A box with min > max on
// an axis is empty.
struct Bounds {
    glm::vec3 min{-0.5f};
    glm::vec3 max{0.5f};

    static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    bool Contains(const glm::vec3& p) const {
        return glm::all(glm::greaterThanEqual(p, min) && glm::lessThanEqual(p, max));
    }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(min, other.max) && glm::greaterThanEqual(max, other.min));
    }

    // The smallest axis-aligned box around this box moved by `transform` (its eight
    // corners transformed).
    Bounds Transformed(const glm::mat4& transform) const;
};

} // namespace Fenwold
