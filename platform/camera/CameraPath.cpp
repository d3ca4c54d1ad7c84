/*
 * Turns a path position into a world point: the position is clamped, split into a segment and a
 * fraction, blended from four neighbouring waypoints and taken through the node's transform.
 */
#include "platform/camera/CameraPath.h"

#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace Fenwold {

float CameraPath::MaxPosition() const {
    return waypoints.size() < 2 ? 0.0f : float(waypoints.size() - 1);
}

glm::vec3 CameraPath::EvaluatePosition(float position) const {
    if (waypoints.empty()) {
        return node().position();
    }
    const float p = std::clamp(position, 0.0f, MaxPosition());
    const int last = int(waypoints.size()) - 1;
    // The end position stays in the last segment: with 4 waypoints, position 3 gives k = 2 and t =
    // 1, which is waypoint 3.
    const int k = std::min(int(std::floor(p)), std::max(0, last - 1));
    const float t = p - float(k);
    auto at = [&](int i) { return waypoints[std::size_t(std::clamp(i, 0, last))]; };
    const glm::vec3 p0 = at(k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    const glm::vec3 local =
        0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
    return node().TransformPoint(local);
}

} // namespace Fenwold
