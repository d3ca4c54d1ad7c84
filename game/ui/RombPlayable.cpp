#include "game/ui/RombPlayable.h"

#include "platform/loop/Time.h"
#include "platform/scene/Node.h"

#include <glm/gtc/quaternion.hpp>

namespace Fenwold {

void RombPlayable::FixedUpdate() {
    const float angle = glm::radians(DegreesPerSecond * Time::fixedDeltaTime());
    // Post-multiplied: a turn about the node's own (local) up axis.
    node().SetLocalRotation(node().localRotation() * glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)));
}

} // namespace Fenwold
