#pragma once

#include "platform/device/LocalClock.h"

#include <cstdint>

namespace Fenwold {

// Small shared utilities (static class).
class Extensions {
public:
    Extensions() = delete;

    // 1970-01-01 00:00:00 with no time zone attached: tick 0 of DateTime.
    static constexpr DateTime UnixEpoch{0};

    // Whole minutes from UnixEpoch to `dateTime`: the tick difference divided by
    // 600 000 000 (one minute of 100-ns ticks), truncated toward zero, so 59 s before
    // the epoch is 0 and 60 s before it is -1. Callers pass LocalClock::Now(), so the
    // stamps count minutes of the local clock.
    static std::int64_t ToUnixMinutes(DateTime dateTime);
};

} // namespace Fenwold
