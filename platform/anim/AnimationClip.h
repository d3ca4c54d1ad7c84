#pragma once

#include "platform/anim/ClipEvent.h"
#include "platform/anim/Curve.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// A single clip for a ClipPlayer: its length, whether it loops, curves for the local
// position, rotation and scale of the node it plays on (an empty curve leaves that part
// of the transform alone), and its events. Curve times are seconds from the clip's start.
struct AnimationClip {
    std::string name{};
    float length = 1.0f; // seconds
    bool loop = false;
    Curve<glm::vec3> position{};
    Curve<glm::quat> rotation{};
    Curve<glm::vec3> scale{};
    std::vector<ClipEvent> events{};

    // One message per problem, "<source>: <field>: <what was expected>", e.g.
    // "content/ui.json: clips[2].length: expected a positive number of seconds". Empty
    // when the clip is sound. `path` is the clip's own place in the file ("clips[2]").
    std::vector<std::string> Validate(std::string_view source, std::string_view path) const;
};

} // namespace Fenwold
