#include "game/data/Vibrator.h"

#include "platform/device/Vibration.h"

namespace Fenwold {

void Vibrator::Switcher(bool isOn) {
    if (Vibrator* vibrator = instance()) {
        vibrator->_muted = isOn;
    }
    Vibration::SetEnabled(isOn);
}

void Vibrator::Vibrate(float time) {
    Vibrator* vibrator = instance();
    if (vibrator && vibrator->_muted) {
        vibrator->StartSequence(vibrator->VibrationSequence(time));
    }
}

void Vibrator::Awake() {
    s_instance = this;
    _muted = Vibration::enabled();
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
