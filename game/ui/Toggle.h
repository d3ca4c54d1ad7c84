#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Node;

// A two-state switch drawn by two nodes, one per state: the vibration switch
// (Vibrator::Switcher) or, with `sounds`, the sounds switch. SwitchToggle is the tap handler
// of a settings button, bound in the layout. The state is the device's own (platform
// Vibration and Sound), which the desktop front end keeps with its settings, so a scene
// load shows it as the player left it.
class Toggle : public ComponentOf<Toggle>, public UIBindable {
public:
    // Authored.
    Ref<Node> _onState;
    Ref<Node> _offState;
    // The sounds switch rather than the vibration switch.
    bool sounds = false;

    // Shows the switch's current state each time the toggle is shown.
    void OnEnable() override;
    // Inverts the state, shows the matching node, hides the other and passes the new state
    // to its switch.
    void SwitchToggle();
    bool currentState() const { return _currentState; }

    void DescribeFields(UIFields& fields) override;

private:
    void Show();
    bool _currentState = true;
};

} // namespace Fenwold
