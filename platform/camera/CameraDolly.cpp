/*
 * Samples the path at pathPosition; without a path it returns false and leaves the output
 * untouched.
 */
#include "platform/camera/CameraDolly.h"

#include "platform/camera/CameraPath.h"

namespace Fenwold {

bool CameraDolly::Position(glm::vec3& out) const {
    const CameraPath* track = path.Get();
    if (!track) {
        return false;
    }
    out = track->EvaluatePosition(pathPosition);
    return true;
}

} // namespace Fenwold
