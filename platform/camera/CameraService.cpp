/*
 * Copies the active virtual camera's pose and field of view onto the scene's main camera; when
 * either camera is missing, nothing is evaluated or moved.
 */
#include "platform/camera/CameraService.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/Node.h"

namespace Fenwold {

bool CameraService::Drive() {
    Camera* camera = Camera::Main(&_scene);
    VirtualCamera* active = VirtualCamera::Active(&_scene);
    if (!camera || !active) {
        return false;
    }
    const CameraPose pose = active->Evaluate();
    camera->node().SetPositionAndRotation(pose.position, pose.rotation);
    camera->fieldOfView = pose.fieldOfView;
    return true;
}

} // namespace Fenwold
