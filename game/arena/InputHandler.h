#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace Fenwold {

class Joystick;

// Reads the on-screen joystick every fixed step for a player squad: MoveDirection with
// (horizontal, 0, vertical) while it is held off centre, Stop once when it comes back to
// zero (not on every step). A fight hides the joystick (releasing it); the walk shows it.
class InputHandler : public ComponentOf<InputHandler> {
public:
    // Below this squared length the joystick reads as zero.
    static constexpr float ZeroLength2 = 1e-10f;

    Event<glm::vec3> MoveDirection;
    Event<> Stop;

    /// @name Authored
    /// @{
    Ref<Joystick> _floatingJoystick;
    // An axis that snaps reads -1, 0 or 1 by its sign.
    bool snapHorizontal = false;
    bool snapVertical = false;
    /// @}

    void OnStartFight();
    void OnStartMove();
    bool IsStoped() const { return _isStoped; }

    void FixedUpdate() override;

private:
    bool _isStoped = false;
};

} // namespace Fenwold
