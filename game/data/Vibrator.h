#pragma once

#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

namespace Fenwold {

// Short device vibrations (a tower or a creature is hit, a boost is picked up), unless the
// player turned vibration off in the settings. One Vibrator in the scene; the static
// operations act on it and do nothing without one.
//
// Vibrate(time) starts a sequence that holds the device vibrating for `time` seconds of
// game time; every frame while held, the device's own short vibration is triggered once
// (platform Vibration). Several sequences may overlap: the first to end stops the
// vibration for all of them. The switch is the device's (platform Vibration): the desktop
// front end keeps it with its settings, headless every process starts with vibration on.
class Vibrator : public ComponentOf<Vibrator> {
public:
    // The vibration toggle of the settings window passes its new state: on = requests are
    // carried out.
    static void Switcher(bool isOn);
    // When vibration is on, vibrates for `time` seconds (0: about one frame).
    static void Vibrate(float time);
    // The scene's Vibrator, or nullptr.
    static Vibrator* instance() { return s_instance.Get(); }

    void Awake() override;
    void Update() override;

    bool vibrating() const { return _vibrate; }
    // The switch: true while vibration is on (named as in the settings code it came from).
    bool muted() const;

private:
    Sequence VibrationSequence(float time);

    static inline Ref<Vibrator> s_instance;
    bool _vibrate = false;
};

} // namespace Fenwold
