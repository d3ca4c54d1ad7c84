#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Node;

// A two-state switch drawn by two nodes, one per state; it drives the vibration switch
// (Vibrator::Switcher). SwitchToggle is the tap handler of a settings button, bound in the
// layout. The state starts on with every scene load and is not stored.
class Toggle : public ComponentOf<Toggle>, public UIBindable {
public:
    // Authored.
    Ref<Node> _onState;
    Ref<Node> _offState;

    // Inverts the state, shows the matching node, hides the other and passes the new state
    // to the vibration switch.
    void SwitchToggle();
    bool currentState() const { return _currentState; }

    void DescribeFields(UIFields& fields) override;

private:
    bool _currentState = true;
};

} // namespace Fenwold
