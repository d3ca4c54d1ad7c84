#pragma once

#include "platform/desktop/SpritePicture.h"

#include <string>

namespace Fenwold {

// The generated picture each of the game's interface sprites is drawn as ("UI/Coin" a gold
// disc, "UI/Cards/Star" a star, "UI/Close" a red disc with a cross, panels and buttons
// rounded boxes in their own colours). A sprite the table does not know is a pale rounded box.
struct PlaySprites {
    static SpritePicture Picture(const std::string& sprite);
};

} // namespace Fenwold
