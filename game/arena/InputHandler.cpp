/*
 * Polls the joystick and turns it into events, with `_isStoped` as the one piece of state between
 * steps. A missing, hidden or disabled joystick counts as centred, so hiding it in mid-walk leads
 * to a Stop on the next step.
 */
#include "game/arena/InputHandler.h"

#include "platform/scene/Node.h"
#include "platform/ui/Joystick.h"

#include <glm/geometric.hpp>

namespace Fenwold {

namespace {

float Snap(float value) {
    return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f;
}

} // namespace

void InputHandler::FixedUpdate() {
    const Joystick* joystick = _floatingJoystick.Get();
    const glm::vec2 read =
        joystick && joystick->isActiveAndEnabled() ? joystick->direction() : glm::vec2(0.0f);
    // Tested before snapping, so a slight push past the threshold, say 0.01 on a snapping axis,
    // becomes a full 1.
    if (glm::dot(read, read) < ZeroLength2) {
        if (!_isStoped) {
            // Set before the event so that handlers already see IsStoped() as true. It starts out
            // false, so an idle joystick raises one Stop at the beginning.
            _isStoped = true;
            Stop.Invoke();
        }
        return;
    }
    const float horizontal = snapHorizontal ? Snap(read.x) : read.x;
    const float vertical = snapVertical ? Snap(read.y) : read.y;
    _isStoped = false;
    MoveDirection.Invoke(glm::vec3(horizontal, 0.0f, vertical));
}

void InputHandler::OnStartFight() {
    // Hiding the joystick releases it, so it reads zero from now on.
    if (Joystick* joystick = _floatingJoystick.Get()) {
        joystick->node().SetActive(false);
    }
}

void InputHandler::OnStartMove() {
    if (Joystick* joystick = _floatingJoystick.Get()) {
        joystick->node().SetActive(true);
    }
}

} // namespace Fenwold
