#pragma once

#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace Fenwold {

class Scene;

// Base of the components that play over time (animators, clip players, particle effects).
// Every one of them, in play or not, is on one process-wide list from its creation to its
// destruction; the AnimationService of a scene advances those of its scene that are live
// and enabled, once per frame, in the order they were made.
//
// Derive through ComponentOf<T, AnimatedComponent>.
class AnimatedComponent : public Component {
public:
    AnimatedComponent();
    AnimatedComponent(const AnimatedComponent& other);
    ~AnimatedComponent() override;

    // Moves playback on by `dt` seconds of game time (dt >= 0). Called by the service
    // (named Advance, not Update, which is every component's per-frame callback); tests and
    // tools may call it directly. It may raise events whose handlers destroy
    // this component: an implementation touches no member after such a handler returns
    // unless the component is still alive.
    virtual void Advance(float dt) = 0;

    // Advances every live, enabled animated component of `scene` by `dt`. Components made
    // during the pass start next time; ones destroyed or disabled during it are skipped.
    static void AdvanceScene(Scene& scene, float dt);
    // Animated components in existence (tests).
    static std::size_t LiveCount();

private:
    struct Entry {
        AnimatedComponent* component = nullptr;
        std::shared_ptr<Liveness> liveness;
    };
    static std::vector<Entry>& Registry();
    void Register();
};

} // namespace Fenwold
