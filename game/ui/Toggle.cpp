/*
 * Flips a boolean on each tap and mirrors it into two nodes, either of which may be absent, before
 * handing the new value to the vibration switch.
 */
#include "game/ui/Toggle.h"

#include "game/data/Vibrator.h"
#include "game/ui/UIFields.h"
#include "platform/scene/Node.h"

namespace Fenwold {

void Toggle::SwitchToggle() {
    _currentState = !_currentState;
    if (_onState) {
        _onState->SetActive(_currentState);
    }
    if (_offState) {
        _offState->SetActive(!_currentState);
    }
    Vibrator::Switcher(_currentState);
}

void Toggle::DescribeFields(UIFields& fields) {
    fields.Reference("_onState", _onState).Reference("_offState", _offState);
}

} // namespace Fenwold
