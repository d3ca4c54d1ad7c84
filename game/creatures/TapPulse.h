#pragma once

#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace Fenwold {

class Node;

// A short bump of a node's size: the answer an object gives to a tap (a tower, a squad's
// ring, a pick-up) or to a blow (a creature squashed by a hit). Play swells the node to
// `peak` times its size and back over `seconds` of game time; a new Play starts over from
// the node's own size, so bumps never add up.
class TapPulse : public ComponentOf<TapPulse> {
public:
    static constexpr float TapPeak = 1.3f;
    static constexpr float HitPeak = 0.82f;
    static constexpr float Seconds = 0.25f;

    // On `node`, adding the component the first time.
    static void Play(Node& node, float peak = TapPeak, float seconds = Seconds);

    bool playing() const { return _playing; }

private:
    Sequence Bump(float peak, float seconds);

    glm::vec3 _size{1.0f};
    bool _playing = false;
};

} // namespace Fenwold
