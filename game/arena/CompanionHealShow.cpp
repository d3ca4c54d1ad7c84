/*
 * Watches the healer's two counters instead of being called by it: each late update compares the
 * heal count with the last one seen and, when it has changed, plays the swell, burst, sound and
 * number.
 */
#include "game/arena/CompanionHealShow.h"

#include "game/arena/CompanionHealer.h"
#include "game/creatures/DamageNumber.h"
#include "game/creatures/TapPulse.h"
#include "game/data/SoundNames.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/device/Sound.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <string>

namespace Fenwold {

namespace {
const glm::vec4 HealGreen{0.35f, 1.0f, 0.45f, 1.0f};
} // namespace

void CompanionHealShow::LateUpdate() {
    if (!_healer) {
        _healer = node().GetComponent<CompanionHealer>();
    }
    const CompanionHealer* healer = _healer.Get();
    if (!healer) {
        return;
    }
    if (!_started) {
        // A copy of a companion that healed before counts from here.
        _started = true;
        _shown = healer->HealsDone();
        _restored = healer->HealthRestored();
    }
    if (healer->HealsDone() == _shown) {
        return;
    }
    // Heals made between two updates are caught up in one show: restored health going from 40 to
    // 65 gives a single "+25".
    _shown = healer->HealsDone();
    const long long given = healer->HealthRestored() - _restored;
    _restored = healer->HealthRestored();
    TapPulse::Play(node(), Swell, SwellSeconds);
    if (ParticleEffect* effect = burst.Get()) {
        effect->Play();
    }
    Sound::Play(SoundNames::Heal);
    // Creatures already at full health take nothing, so a heal can count without restoring any.
    if (given > 0) {
        if (Scene* world = scene()) {
            DamageNumber::ShowText(*world, node().position() + glm::vec3(0.0f, 2.4f, 0.0f),
                                   "+" + std::to_string(given), HealGreen);
        }
    }
}

} // namespace Fenwold
