/*
 * Turns one named animation event into Attack: Awake subscribes to the animator and AttackTarget
 * passes the moment on.
 */
#include "game/creatures/AttackOnAnim.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"

namespace Fenwold {

void AttackOnAnim::AttackTarget() {
    if (Attack.Count() > 0) {
        Attack.Invoke();
    }
}

void AttackOnAnim::Awake() {
    if (Animator* animator = node().GetComponentInChildren<Animator>(true)) {
        animator->OnAnimationEvent.Add(this, [this](const std::string& name) {
            // Other events of the same animator arrive here too.
            if (name == EventName) {
                AttackTarget();
            }
        });
    }
}

} // namespace Fenwold
