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
        Box,      // a plain rectangle (an image without a sprite)
        Rounded,  // a panel or button: rounded corners, a rim, lit from above
        Disc,     // a coin, a marker, a round button: a disc with a rim
        Ring,     // a hollow circle
        Star,     // a five-pointed star
        Cross,    // a close button: a disc with an X
        Rays,     // a burst of rays fading outward
        Text,     // a glyph of the font (used by the painter itself)
        Arrow,    // a marker pointing down at what it names
        Clear,    // nothing: only the icon is drawn
        Portrait, // a picture made at run time (used by the painter itself)
    };
    // A drawn symbol over the shape, in its own ink with a dark outline.
    enum class Icon {
        None,
        Heart,
        Shield,
        Sword,
        Crosshair,
        Gear,
        Cards,
        Flame,
        Person,
        Companion, // a person with a healing cross
        Speaker,
        Vibrate,
        Tower,
        Tree,
        Dunes,
        Peak,
        Castle,
        Crown,
        Flag,
        Hand,
        Army,
        Rotate,
        Star,
        Lock,
        Cannon,
    };
    Shape shape = Shape::Box;
    glm::vec4 fill{1.0f};
    glm::vec4 rim{1.0f};
    Icon icon = Icon::None;
    // The icon's colour: only the image's opacity changes it, not its tint, so a symbol
    // keeps its colours on a tinted picture.
    glm::vec4 ink{1.0f};
    // Where the icon sits in the picture's unit square, and its size as a share of the
    // picture's smaller side.
    glm::vec2 iconCenter{0.5f};
    float iconSize = 0.72f;
};

// Sprite name → picture. An empty name is a plain box.
using SpritePictures = std::function<SpritePicture(const std::string& sprite)>;

} // namespace Fenwold
