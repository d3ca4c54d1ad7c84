#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class CompanionHealer;
class ParticleEffect;

// Makes each of the companion's heals seen and heard: at every heal it swells, bursts in
// green (`burst`), rings the heal chime and sends up the health it gave back, "+N" in green
// (nothing to give back: no number).
class CompanionHealShow : public ComponentOf<CompanionHealShow> {
public:
    Ref<ParticleEffect> burst;
    static constexpr float Swell = 1.5f;
    static constexpr float SwellSeconds = 0.4f;

    // Heals shown so far.
    int shown() const { return _shown; }

    void LateUpdate() override;

private:
    Ref<CompanionHealer> _healer;
    int _shown = 0;
    long long _restored = 0;
    bool _started = false;
};

} // namespace Fenwold
