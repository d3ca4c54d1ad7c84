/*
 * Turns the offset about world +Y before adding the target: heading 90 takes (0, 10, -10) to (-10,
 * 10, 0).
 */
#include "platform/camera/CameraOrbit.h"

#include <glm/gtc/quaternion.hpp>

namespace Fenwold {

glm::vec3 CameraOrbit::PositionAround(const glm::vec3& target) const {
    const glm::quat turn = glm::angleAxis(glm::radians(heading), glm::vec3(0.0f, 1.0f, 0.0f));
    return target + turn * offset;
}

} // namespace Fenwold
