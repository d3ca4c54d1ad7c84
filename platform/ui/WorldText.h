#pragma once

#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <string>

namespace Fenwold {

// Text drawn in the 3D scene at its node (labels over squads and the convoy): UTF-8 text
// in `color`, `fontSize` the height of a line in world units. With `faceCamera` it always
// turns to the camera; otherwise it faces along its node's forward axis. It takes no taps.
class WorldText : public ComponentOf<WorldText> {
public:
    std::string text;
    glm::vec4 color{1.0f};
    float fontSize = 0.5f;
    bool faceCamera = true;
};

} // namespace Fenwold
