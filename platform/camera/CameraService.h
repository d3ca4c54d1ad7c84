#pragma once

#include "platform/loop/LoopService.h"

namespace Fenwold {

class Scene;

// The camera rig of one scene, run by the frame loop after the after-all-updates pass
// (its Draw hook): the active virtual camera (VirtualCamera::Active) is evaluated and the
// main camera (Camera::Main) takes its pose and field of view. Targets moved in the
// frame's fixed steps, updates, animation (a clip player moving a look-at object or the
// camera's own node) and after-all-updates are seen in the same frame. Without an active
// virtual camera the main camera keeps its pose.
//
//   CameraService cameras{scene};
//   loop.AddService(&cameras);
class CameraService : public LoopService {
public:
    explicit CameraService(Scene& scene) : _scene(scene) {}

    void Draw() override { Drive(); }
    // Drives the main camera now; returns whether a virtual camera did.
    bool Drive();

private:
    Scene& _scene;
};

} // namespace Fenwold
