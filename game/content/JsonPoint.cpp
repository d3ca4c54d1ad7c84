/*
 * Reads a three-number list into a vector through a local copy.
 */
#include "game/content/JsonPoint.h"

namespace Fenwold {

bool ReadPoint(const JsonReader& point, glm::vec3& out) {
    if (!point.Exists()) {
        point.Error("missing required field");
        return false;
    }
    if (!point.Value()->is_array() || point.Size() != 3) {
        point.Error("expected a point [x, y, z]");
        return false;
    }
    glm::vec3 value{0.0f};
    bool ok = true;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // Read stands left of && so that each bad axis is reported, not just the first.
        ok = point[axis].Read(value[static_cast<int>(axis)]) && ok;
    }
    if (ok) {
        out = value;
    }
    return ok;
}

} // namespace Fenwold
