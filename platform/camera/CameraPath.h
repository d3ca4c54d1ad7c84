#pragma once

#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Fenwold {

// A smooth path through waypoints, for dolly cameras. Waypoints are in the node's local
// space, so moving the node moves the path: keep it off the dolly camera's own node, which
// the rig moves every frame. A path position counts waypoints: position k
// is waypoint k, k + 0.5 halfway (along the curve) to waypoint k + 1. Between waypoints the
// path is a Catmull-Rom spline through them (the end waypoints are doubled), so it passes
// through every waypoint with a continuous tangent.
class CameraPath : public ComponentOf<CameraPath> {
public:
    std::vector<glm::vec3> waypoints;

    // The largest position, waypoints − 1 (0 for none or one).
    float MaxPosition() const;
    // The world point at `position`, clamped to 0..MaxPosition(). A path without
    // waypoints gives the node's position.
    glm::vec3 EvaluatePosition(float position) const;
};

} // namespace Fenwold
