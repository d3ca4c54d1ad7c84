#pragma once

#include "platform/anim/AnimatedComponent.h"

#include <glm/glm.hpp>

#include <string>

namespace Fenwold {

// A particle effect, as data: it plays in cycles of `duration` seconds, emitting a burst of
// `emissionCount` particles at the start of each cycle; each particle lives
// `particleLifetime` seconds. A looping effect starts a new cycle as each ends; one that
// does not loop stops playing at the end of its first cycle (its last particles live on
// until their lifetime ends). A front end draws `particleCount()` particles at the node in
// `startColor` (with `materialName`, where it has materials for particles).
//
//   effect.Play();         // from the start of a cycle, unless already playing
//   effect.isPlaying();    // until Stop, or the end of a cycle that does not loop
//   effect.Stop();         // no more bursts; live particles fade on
//   effect.Clear();        // removes the live particles
class ParticleEffect : public ComponentOf<ParticleEffect, AnimatedComponent> {
public:
    float duration = 1.0f; // seconds per cycle
    bool loop = false;
    // Plays each time the component is enabled (an effect made from a template shows at once).
    bool playOnAwake = true;
    int emissionCount = 10;
    float particleLifetime = 1.0f; // seconds
    std::string materialName;
    // The particles' colour as they are emitted (linear RGBA; a front end fades them out).
    glm::vec4 startColor{1.0f};

    // Starts playing from the beginning of a cycle. An effect already playing goes on
    // undisturbed.
    void Play();
    // Stops emitting; isPlaying() is false at once.
    void Stop();
    // Removes the live particles (playback, if any, goes on with the next burst).
    void Clear();

    bool isPlaying() const { return _playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || _particles > 0; }
    int particleCount() const { return _particles; }
    // Seconds into the current cycle.
    float time() const { return _time; }

    void OnEnable() override;
    void Advance(float dt) override;

private:
    void Burst();

    bool _playing = false;
    float _time = 0.0f;
    float _burstAge = 0.0f; // seconds since the last burst
    int _particles = 0;
};

} // namespace Fenwold
