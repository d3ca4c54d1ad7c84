/*
 * A request raises a flag for a stretch of time, and the per-frame update turns that flag into
 * repeated device pulses.
 */
#include "game/data/Vibrator.h"

#include "platform/device/Vibration.h"

namespace Fenwold {

void Vibrator::Switcher(bool isOn) {
    Vibration::SetEnabled(isOn);
}

void Vibrator::Vibrate(float time) {
    Vibrator* vibrator = instance();
    // A request made while the switch is off is dropped, not kept for later.
    if (vibrator && Vibration::enabled()) {
        vibrator->StartSequence(vibrator->VibrationSequence(time));
    }
}

bool Vibrator::muted() const {
    return Vibration::enabled();
}

void Vibrator::Awake() {
    s_instance = this;
}

void Vibrator::Update() {
    if (_vibrate) {
        Vibration::Vibrate();
    }
}

Sequence Vibrator::VibrationSequence(float time) {
    _vibrate = true;
    co_await WaitForSeconds(time);
    _vibrate = false;
}

} // namespace Fenwold
