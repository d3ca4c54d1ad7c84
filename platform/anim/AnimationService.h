#pragma once

#include "platform/loop/LoopService.h"

namespace Fenwold {

class Scene;

// Plays the animation of one scene: each frame, after the delayed calls, advances every
// live, enabled animator, clip player and particle effect of the scene by the frame's game
// time (so a time scale of 0 pauses them).
//
//   AnimationService animation{scene};
//   loop.AddService(&animation);
class AnimationService : public LoopService {
public:
    explicit AnimationService(Scene& scene) : _scene(scene) {}

    void Animate(float dt) override;

private:
    Scene& _scene;
};

} // namespace Fenwold
