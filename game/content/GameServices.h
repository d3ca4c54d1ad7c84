#pragma once

#include "game/data/PlayerDataFlush.h"
#include "platform/anim/AnimationService.h"
#include "platform/camera/CameraService.h"
#include "platform/nav/NavService.h"
#include "platform/physics/PhysicsService.h"

namespace Fenwold {

class FrameLoop;
class Scene;

// The runtime services the game scene runs on, registered with its frame loop in the
// order their hooks must run: physics (fixed steps, taps), navigation then animation
// (after the delayed calls), cameras (after all updates), the save record's write (at the
// end of the frame). Create it before the scene is
// built and keep it while the loop runs; it unregisters when destroyed.
//
//   Scene scene;  FrameLoop loop(scene);
//   GameServices services(scene, loop);
//   scene.Build();
class GameServices {
public:
    GameServices(Scene& scene, FrameLoop& loop);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    PhysicsService& physics() { return _physics; }
    NavService& navigation() { return _navigation; }
    AnimationService& animation() { return _animation; }
    CameraService& cameras() { return _cameras; }

private:
    FrameLoop& _loop;
    PhysicsService _physics;
    NavService _navigation;
    AnimationService _animation;
    CameraService _cameras;
    PlayerDataFlush _save;
};

} // namespace Fenwold
