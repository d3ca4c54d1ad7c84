#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace Fenwold {

class Canvas;
class Node;

// The turns of an interface node's parents and its own: a rectangle laid out straight,
// then turned about the pivot of every node on the way up to its canvas that is rotated
// about its forward (z) axis, each by that angle, counter-clockwise on the screen for a
// positive one. Points are in the canvas's screen pixels, y up.
//
//   const UiTurns turns = UiTurns::Of(graphic->node(), *canvas);
//   if (!turns.empty()) { for (auto& v : vertices) v = turns.Apply(v); }
class UiTurns {
public:
    static UiTurns Of(const Node& node, const Canvas& canvas);

    bool empty() const { return _turns.empty(); }
    glm::vec2 Apply(glm::vec2 pixel) const;

private:
    struct Turn {
        glm::vec2 pivot{0.0f};
        float cos = 1.0f;
        float sin = 0.0f;
    };
    // Innermost first.
    std::vector<Turn> _turns;
};

} // namespace Fenwold
