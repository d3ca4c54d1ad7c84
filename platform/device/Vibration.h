#pragma once

#include <functional>

namespace Fenwold {

// A short device vibration. Headless it is only counted; the desktop front end hooks a
// connected game controller's rumble to it. The switch (the settings window's VIBRATION) is
// process-wide and kept by the front end: off, the game asks for no vibration.
class Vibration {
public:
    static void Vibrate();
    static bool enabled() { return _enabled; }
    static void SetEnabled(bool on) { _enabled = on; }
    static int Count() { return _count; }
    static void ResetCount() { _count = 0; }
    static void SetHandler(std::function<void()> handler) { Handler() = std::move(handler); }

private:
    static std::function<void()>& Handler();
    static inline int _count = 0;
    static inline bool _enabled = true;
};

} // namespace Fenwold
