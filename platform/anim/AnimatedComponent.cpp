#include "platform/anim/AnimatedComponent.h"

#include "platform/scene/Scene.h"

#include <algorithm>

namespace Fenwold {

AnimatedComponent::AnimatedComponent() {
    Register();
}

AnimatedComponent::AnimatedComponent(const AnimatedComponent& other) : Component(other) {
    Register();
}

AnimatedComponent::~AnimatedComponent() {
    std::erase_if(Registry(), [this](const Entry& e) { return e.component == this; });
}

void AnimatedComponent::Register() {
    Registry().push_back({this, GetLiveness()});
}

std::vector<AnimatedComponent::Entry>& AnimatedComponent::Registry() {
    static std::vector<Entry> registry;
    return registry;
}

std::size_t AnimatedComponent::LiveCount() {
    return Registry().size();
}

void AnimatedComponent::AdvanceScene(Scene& scene, float dt) {
    // Walk a copy: an event raised while advancing may create or destroy components, and
    // the liveness kept with each entry tells a destroyed one apart without touching it.
    const std::vector<Entry> snapshot = Registry();
    for (const Entry& e : snapshot) {
        if (e.liveness->alive && e.component->scene() == &scene && e.component->isActiveAndEnabled()) {
            e.component->Advance(dt);
        }
    }
}

} // namespace Fenwold
