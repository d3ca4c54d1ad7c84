#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace Fenwold {

// A colour gradient over 0..1: RGBA keys blended linearly between neighbours, holding the
// first key's colour before it and the last key's after it. Without keys it is opaque
// white.
//
//   Gradient fade{{{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}}};
//   glm::vec4 half = fade.Evaluate(0.5f);   // white at alpha 0.5
class Gradient {
public:
    struct Key {
        float time = 0.0f;
        glm::vec4 color{1.0f};
        bool operator==(const Key&) const = default;
    };

    Gradient() = default;
    Gradient(std::vector<Key> colourKeys) : keys(std::move(colourKeys)) {}

    // In increasing time order (content loaders check it).
    std::vector<Key> keys;

    glm::vec4 Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;
};

} // namespace Fenwold
