/*
 * Switches on depth rendering once, at start, for the camera on its own node.
 */
#include "game/ui/DepthTexture.h"

#include "platform/camera/Camera.h"
#include "platform/scene/Node.h"

namespace Fenwold {

void DepthTexture::Start() {
    cam = node().GetComponent<Camera>();
    if (cam) {
        cam->depthTexture = true;
    }
}

} // namespace Fenwold
