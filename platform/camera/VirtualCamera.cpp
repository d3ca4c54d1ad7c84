/*
 * Keeps one process-wide list of enabled virtual cameras, filtered by scene when the active one is
 * picked. Evaluate starts from the node's own pose, lets an enabled orbit or dolly replace the
 * position, aims, and writes the result back.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraDolly.h"
#include "platform/camera/CameraOrbit.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <vector>

namespace Fenwold {

namespace {

std::vector<VirtualCamera*>& EnabledCameras() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}
std::uint64_t NextStamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}

template <class T> const T* EnabledOn(const Node& node) {
    const T* body = node.GetComponent<T>();
    return body && body->enabled() ? body : nullptr;
}

} // namespace

VirtualCamera::~VirtualCamera() {
    std::erase(EnabledCameras(), this);
}

void VirtualCamera::OnEnable() {
    // A fresh stamp on each enable lets a re-enabled camera win ties again.
    _enableStamp = NextStamp();
    EnabledCameras().push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

CameraPose VirtualCamera::Evaluate() {
    CameraPose pose;
    pose.position = node().position();
    pose.rotation = node().rotation();
    pose.fieldOfView = fieldOfView;
    const CameraOrbit* orbit = EnabledOn<CameraOrbit>(node());
    const CameraDolly* dolly = EnabledOn<CameraDolly>(node());
    // An orbit without a live follow target falls through to the dolly.
    if (orbit && follow) {
        pose.position = orbit->PositionAround(follow->position());
    } else if (dolly) {
        dolly->Position(pose.position);
    }
    // Aiming comes after the body stage because the direction runs from the final position. A
    // target closer than 1e-6 gives no usable direction, so the node's rotation stays.
    if (lookAt) {
        const glm::vec3 direction = lookAt->position() - pose.position;
        if (glm::length(direction) > 1e-6f) {
            pose.rotation = Node::LookRotation(direction);
        }
    }
    node().SetPositionAndRotation(pose.position, pose.rotation);
    return pose;
}

VirtualCamera* VirtualCamera::Active(const Scene* scene) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : EnabledCameras()) {
        if (camera->scene() != scene || camera->IsDestroyed()) {
            continue;
        }
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->_enableStamp > best->_enableStamp)) {
            best = camera;
        }
    }
    return best;
}

} // namespace Fenwold
