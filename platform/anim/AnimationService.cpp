/*
 * Advances the scene's animated components each frame, raising a negative step to 0 because
 * Advance requires dt >= 0.
 */
#include "platform/anim/AnimationService.h"

#include "platform/anim/AnimatedComponent.h"

#include <algorithm>

namespace Fenwold {

void AnimationService::Animate(float dt) {
    AnimatedComponent::AdvanceScene(_scene, std::max(dt, 0.0f));
}

} // namespace Fenwold
