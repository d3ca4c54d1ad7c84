#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace Fenwold {

class CameraPath;

// The body of a dolly camera: put on a VirtualCamera's node, it places the camera at
// `pathPosition` on `path` (in the path's waypoint units, see CameraPath). Without a path
// the camera stays where its node is.
//
//   dolly.path = &track;
//   for (float i = 0; i < 2; i += 0.01f) { dolly.pathPosition = i; co_await WaitForFixedUpdate(); }
class CameraDolly : public ComponentOf<CameraDolly> {
public:
    Ref<CameraPath> path;
    float pathPosition = 0.0f;

    // Where the camera goes, or nothing without a path.
    bool Position(glm::vec3& out) const;
};

} // namespace Fenwold
