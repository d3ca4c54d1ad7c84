/*
 * Keeps the on and off nodes in step with a device switch: OnEnable reads the state, and
 * SwitchToggle flips it, redraws and writes it back, with `sounds` choosing the device on both
 * paths.
 */
#include "game/ui/Toggle.h"

#include "game/data/Vibrator.h"
#include "game/ui/UIFields.h"
#include "platform/device/Sound.h"
#include "platform/device/Vibration.h"
#include "platform/scene/Node.h"

namespace Fenwold {

void Toggle::OnEnable() {
    // Read afresh on each enabling, so a change made elsewhere while the toggle was hidden is
    // picked up.
    _currentState = sounds ? Sound::enabled() : Vibration::enabled();
    Show();
}

void Toggle::Show() {
    if (_onState) {
        _onState->SetActive(_currentState);
    }
    if (_offState) {
        _offState->SetActive(!_currentState);
    }
}

void Toggle::SwitchToggle() {
    _currentState = !_currentState;
    Show();
    if (sounds) {
        Sound::SetEnabled(_currentState);
    } else {
        Vibrator::Switcher(_currentState);
    }
}

void Toggle::DescribeFields(UIFields& fields) {
    fields.Reference("_onState", _onState)
        .Reference("_offState", _offState)
        .Flag("sounds", sounds, UIFields::Optional);
}

} // namespace Fenwold
