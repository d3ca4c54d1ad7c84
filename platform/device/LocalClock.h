#pragma once

#include <cstdint>
#include <optional>

namespace Fenwold {

// A date and time of the device's local clock, with no time zone attached: 100-ns ticks
// counted from 1970-01-01 00:00:00 local time (negative before it).
struct DateTime {
    std::int64_t ticks = 0;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static DateTime FromSeconds(std::int64_t seconds) { return {seconds * TicksPerSecond}; }
    friend bool operator==(DateTime, DateTime) = default;
};

// The device's local clock. A run can pin it (`--clock`, tests) so that time-based rules
// give the same result every time.
class LocalClock {
public:
    static DateTime Now();
    static void Pin(DateTime at) { _pinned = at; }
    static void Unpin() { _pinned.reset(); }
    // Moves a pinned clock forward; does nothing to the real clock.
    static void Advance(std::int64_t ticks) {
        if (_pinned) {
            _pinned->ticks += ticks;
        }
    }
    // Parses "YYYY-MM-DDTHH:MM[:SS]" (or with a space for the T): exactly those digits, a
    // real calendar date, hours 00-23, minutes and seconds 00-59, nothing after. Nothing on
    // a malformed text (or a null one).
    static std::optional<DateTime> Parse(const char* text);

private:
    static inline std::optional<DateTime> _pinned;
};

} // namespace Fenwold
