#pragma once

#include "platform/anim/ClipEvent.h"

#include <string>
#include <vector>

namespace Fenwold {

// One state of an animator controller: the clip it plays (its length and whether it
// loops), a playback speed, and the clip's events.
struct AnimatorState {
    std::string name{};
    float length = 1.0f; // seconds of the clip at speed 1
    bool loop = true;
    float speed = 1.0f; // multiplies the animator's speed; below 0 counts as 0
    std::vector<ClipEvent> events{};
};

} // namespace Fenwold
