#pragma once

#include "platform/camera/CameraPose.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include <cstdint>

namespace Fenwold {

class Node;
class Scene;

// One camera set-up of the rig. The live, enabled virtual camera of a scene with the
// highest priority is the active one (on equal priorities the one enabled last); each
// frame the CameraService puts the main camera where the active one says. Activating a
// virtual camera's node therefore cuts to it; deactivating it hands back to the next.
//
// The pose (Evaluate) is made in two stages:
//   body  where the camera stands: a CameraOrbit on the node (around `follow`), else a
//         CameraDolly on the node (on its path), else the node's own position;
//   aim   where it looks: at `lookAt` when set, else with the node's own rotation.
// The pose is written back to the node, so the node shows where the camera is.
//
//   auto& vcam = node.AddComponent<VirtualCamera>();
//   node.AddComponent<CameraOrbit>().offset = {0, 12, -14};
//   vcam.follow = &cortege; vcam.lookAt = &cortege;
class VirtualCamera : public ComponentOf<VirtualCamera> {
public:
    VirtualCamera() = default;
    VirtualCamera(const VirtualCamera& other) = default;
    ~VirtualCamera() override;

    int priority = 10;
    Ref<Node> follow;
    Ref<Node> lookAt;
    // Vertical field of view in degrees handed to the main camera.
    float fieldOfView = 60.0f;

    // The pose for this frame (see above); also places the node there.
    CameraPose Evaluate();

    void OnEnable() override;
    void OnDisable() override;

    // The active virtual camera of `scene`, or nullptr.
    static VirtualCamera* Active(const Scene* scene);

private:
    std::uint64_t _enableStamp = 0;
};

} // namespace Fenwold
