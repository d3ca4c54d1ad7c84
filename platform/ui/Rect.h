#pragma once

#include <glm/glm.hpp>

namespace Fenwold {

// An axis-aligned rectangle of the interface: lower-left corner and size, in canvas units
// (or pixels, where a function says so). +X right, +Y up. A size below zero is empty.
struct Rect {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    static Rect FromMinMax(glm::vec2 min, glm::vec2 max) { return {min, max - min}; }

    glm::vec2 min() const { return position; }
    glm::vec2 max() const { return position + size; }
    glm::vec2 center() const { return position + 0.5f * size; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    // Edges included: a tap on the border of two buttons finds both, the topmost wins.
    bool Contains(glm::vec2 point) const {
        return size.x >= 0.0f && size.y >= 0.0f && point.x >= position.x && point.y >= position.y &&
               point.x <= position.x + size.x && point.y <= position.y + size.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Fenwold
