/*
 * Counts each vibration request, then runs the handler if one is set.
 */
#include "platform/device/Vibration.h"

namespace Fenwold {

std::function<void()>& Vibration::Handler() {
    static std::function<void()> handler;
    return handler;
}

void Vibration::Vibrate() {
    ++_count;
    if (Handler()) {
        Handler()();
    }
}

} // namespace Fenwold
