#pragma once

#include <functional>

namespace Fenwold {

// A short device vibration. Headless it is only counted; the desktop front end may hook
// a brief screen shake to it.
class Vibration {
public:
    static void Vibrate();
    static int Count() { return _count; }
    static void ResetCount() { _count = 0; }
    static void SetHandler(std::function<void()> handler) { Handler() = std::move(handler); }

private:
    static std::function<void()>& Handler();
    static inline int _count = 0;
};

} // namespace Fenwold
