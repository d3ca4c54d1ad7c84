#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace Fenwold {

// The simple picture an interface sprite is drawn as: a shape the painter generates, in
// its own fill and rim colours, both tinted by the image's colour. The game names its
// sprites; which picture each becomes is the front end's choice (UiPainter::SetPictures).
struct SpritePicture {
    enum class Shape {
        Box,     // a plain rectangle (an image without a sprite)
        Rounded, // a panel or button: rounded corners, a rim, lit from above
        Disc,    // a coin, a marker, a round button: a disc with a rim
        Ring,    // a hollow circle
        Star,    // a five-pointed star
        Cross,   // a close button: a disc with an X
        Rays,    // a burst of rays fading outward
        Text,    // a glyph of the font (used by the painter itself)
        Arrow,   // a marker pointing down at what it names
    };
    Shape shape = Shape::Box;
    glm::vec4 fill{1.0f};
    glm::vec4 rim{1.0f};
};

// Sprite name → picture. An empty name is a plain box.
using SpritePictures = std::function<SpritePicture(const std::string& sprite)>;

} // namespace Fenwold
