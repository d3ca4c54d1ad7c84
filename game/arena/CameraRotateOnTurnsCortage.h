#pragma once

#include "game/arena/SideToTurn.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class CameraOrbit;

// Swings the arena's orbit camera 45 degrees to one side. Rotate returns the sequence; the
// caller runs it on its own component. From the heading H0 read when it starts, the
// heading goes to H0 − 45 (Left) or H0 + 45 (Right): each fixed step it is set to
// H0 + (target − H0)·i for i = 0, 0.01, 0.02, … while i is below 1, about 100 steps, ending
// at the target up to single-precision rounding. Nothing cancels a turn; two at once both
// write every fixed step, the later started from the heading the earlier had reached.
class CameraRotateOnTurnsCortage : public ComponentOf<CameraRotateOnTurnsCortage> {
public:
    static constexpr float TurnDegrees = 45.0f;
    static constexpr float TurnStep = 0.01f;

    // Nothing happens without a camera.
    Sequence Rotate(SideToTurn side);

    // Authored: the arena's orbit camera.
    Ref<CameraOrbit> _camera;
};

} // namespace Fenwold
