/*
 * Turns the camera's heading by TurnDegrees to one side over a run of fixed steps, ending early
 * when the camera is gone.
 */
#include "game/arena/CameraRotateOnTurnsCortage.h"

#include "platform/camera/CameraOrbit.h"

#include <algorithm>

namespace Fenwold {

Sequence CameraRotateOnTurnsCortage::Rotate(SideToTurn side) {
    const Ref<CameraOrbit> camera = _camera;
    if (!camera) {
        co_return;
    }
    const float from = camera->heading;
    const float to = side == SideToTurn::Left ? from - TurnDegrees : from + TurnDegrees;
    for (float i = 0.0f; i < 1.0f; i += TurnStep) {
        if (!camera) {
            co_return;
        }
        // Worked out from the starting heading, so a heading set elsewhere during the turn is
        // overwritten.
        camera->heading = from + (to - from) * std::clamp(i, 0.0f, 1.0f);
        co_await WaitForFixedUpdate();
    }
}

} // namespace Fenwold
