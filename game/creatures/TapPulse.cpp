/*
 * Play reuses one component per node and restarts its Bump sequence, which scales from the stored
 * _size.
 */
#include "game/creatures/TapPulse.h"

#include "platform/loop/Time.h"
#include "platform/scene/Node.h"

#include <cmath>
#include <numbers>

namespace Fenwold {

void TapPulse::Play(Node& node, float peak, float seconds) {
    TapPulse* pulse = node.GetComponent<TapPulse>();
    if (!pulse) {
        pulse = &node.AddComponent<TapPulse>();
    }
    // Mid-bump the node's scale is already altered, so it is stored only when no bump runs.
    if (!pulse->_playing) {
        pulse->_size = node.localScale();
    }
    pulse->StopAllSequences();
    node.SetLocalScale(pulse->_size);
    pulse->StartSequence(pulse->Bump(peak, seconds));
}

Sequence TapPulse::Bump(float peak, float seconds) {
    _playing = true;
    for (float t = 0.0f; t < seconds; t += Time::deltaTime()) {
        // Half a sine wave: halfway through it is 1, so a peak of 1.3 gives 1.3 times the size.
        const float bump = std::sin(std::numbers::pi_v<float> * t / seconds);
        node().SetLocalScale(_size * (1.0f + (peak - 1.0f) * bump));
        co_await WaitNextFrame();
    }
    node().SetLocalScale(_size);
    _playing = false;
}

} // namespace Fenwold
