#include "game/data/Extensions.h"

namespace Fenwold {

std::int64_t Extensions::ToUnixMinutes(DateTime dateTime) {
    constexpr std::int64_t ticksPerMinute = 60 * DateTime::TicksPerSecond;
    // Integer division truncates toward zero, which is the rule for dates before 1970 too.
    return (dateTime.ticks - UnixEpoch.ticks) / ticksPerMinute;
}

} // namespace Fenwold
