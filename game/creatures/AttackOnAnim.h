#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

#include <string_view>

namespace Fenwold {

// The hit moment of a skin's attack animation. When it awakes it listens to the first
// Animator on its node or below it; the animation event named EventName calls
// AttackTarget(), which raises Attack. Creatures of kinds that attack on animation
// release a projectile from it (see Creature).
class AttackOnAnim : public ComponentOf<AttackOnAnim> {
public:
    // The animation event authored at the attack clip's hit moment.
    static constexpr std::string_view EventName = "AttackTarget";

    Event<> Attack;

    // Raises Attack when it has subscribers.
    void AttackTarget();

    void Awake() override;
};

} // namespace Fenwold
