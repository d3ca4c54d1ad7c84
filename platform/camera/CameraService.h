#pragma once

#include "platform/loop/LoopService.h"

namespace Fenwold {

class Scene;

// The camera rig of one scene: the active virtual camera (VirtualCamera::Active) is
// evaluated and the main camera (Camera::Main) takes its pose and field of view. The frame
// loop runs it twice: after animation (its Animate hook, registered after the animation
// service), so the after-all-updates pass already finds the main camera where this frame
// puts it (interface labels placed over scene objects do not lag a frame behind), and
// again after the after-all-updates pass (its Draw hook), so targets moved there are seen
// in the same frame too. Evaluating is free of side effects beyond the pose, so the second
// run only repeats the first when nothing moved in between. Without an active virtual
// camera the main camera keeps its pose.
//
//   CameraService cameras{scene};
//   loop.AddService(&cameras);
class CameraService : public LoopService {
public:
    explicit CameraService(Scene& scene) : _scene(scene) {}

    void Animate(float /*dt*/) override { Drive(); }
    void Draw() override { Drive(); }
    // Drives the main camera now; returns whether a virtual camera did.
    bool Drive();

private:
    Scene& _scene;
};

} // namespace Fenwold
