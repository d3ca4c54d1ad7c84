#pragma once

#include "platform/desktop/SpritePicture.h"

#include <string>

namespace Fenwold {

class Node;
class Scene;
struct ConfigMaster;

// The generated picture each of the game's interface sprites is drawn as ("UI/Coin" a gold
// disc, "UI/Cards/Star" a star, "UI/Close" a red disc with a cross, panels and buttons
// rounded boxes in their own colours). A sprite the table does not know is a pale rounded box.
struct PlaySprites {
    static SpritePicture Picture(const std::string& sprite);
    // The model a card's portrait shows: the skin of the creature kind whose portrait the
    // sprite is, from the scene's templates; nullptr for any other sprite.
    static const Node* PortraitModel(const ConfigMaster& config, Scene& scene, const std::string& sprite);
};

} // namespace Fenwold
