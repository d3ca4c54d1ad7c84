#include "platform/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>

namespace Fenwold {

namespace {
// Cycles started in one update at most; a longer step drops the bursts in between.
constexpr int MaxCyclesPerUpdate = 64;
// Shorter cycles in the data are played this long.
constexpr float MinDuration = 1.0f / 1000.0f;
} // namespace

void ParticleEffect::Play() {
    if (_playing) {
        return;
    }
    _playing = true;
    _time = 0.0f;
    Burst();
}

void ParticleEffect::Stop() {
    _playing = false;
}

void ParticleEffect::Clear() {
    _particles = 0;
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleEffect::Burst() {
    _particles = std::max(0, emissionCount);
    _burstAge = 0.0f;
}

void ParticleEffect::Advance(float dt) {
    dt = std::max(0.0f, dt);
    _burstAge += dt;
    if (_playing) {
        const float cycle = std::max(duration, MinDuration);
        _time += dt;
        for (int i = 0; _time >= cycle && _playing; ++i) {
            if (!loop) {
                _playing = false;
                _time = cycle;
            } else if (i < MaxCyclesPerUpdate) {
                _time -= cycle;
                Burst();
                _burstAge = _time; // the burst happened at the cycle's start
            } else {
                _time = std::fmod(_time, cycle);
            }
        }
    }
    if (_burstAge >= particleLifetime) {
        _particles = 0;
    }
}

} // namespace Fenwold
