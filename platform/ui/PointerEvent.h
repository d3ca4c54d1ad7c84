#pragma once

#include <glm/glm.hpp>

namespace Fenwold {

// One pointer event of a finger or the mouse. `pixel` is in screen pixels, origin
// lower-left; `position` is the same point in canvas units of the canvas that delivers it
// (equal to `pixel` for events that reach the scene).
struct PointerEvent {
    enum class Type { Down, Move, Up };

    Type type = Type::Down;
    glm::vec2 pixel{0.0f};
    glm::vec2 position{0.0f};
    // Fingers are told apart by id; the mouse is 0.
    int pointerId = 0;
};

} // namespace Fenwold
