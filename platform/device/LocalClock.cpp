/*
 * Turns the device clock, or a date-time text, into local-time ticks. Now returns the pinned time
 * when there is one and otherwise shifts the system's UTC time by the zone's current offset. Parse
 * walks the text once with a single cursor, checks the fields, then counts days and seconds
 * without consulting the time zone. Both therefore give values on the same local scale, which can
 * be compared directly.
 */
#include "platform/device/LocalClock.h"

#include <chrono>
#include <ctime>

namespace Fenwold {

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Rounds down for negative years too: year 0 in January becomes -1, which belongs to era -1.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Years are counted from March, so the leap day comes last and month lengths follow one
    // formula: 1 March gives 0, 1 January 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

DateTime LocalClock::Now() {
    if (_pinned) {
        return *_pinned;
    }
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {sinceEpoch / 100 + static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond};
}

std::optional<DateTime> LocalClock::Parse(const char* text) {
    if (!text) {
        return std::nullopt;
    }
    // Exactly the documented digits and separators; nothing before or after.
    const char* at = text;
    // Stops at the first non-digit, the terminator included, so a short text is never read past
    // its end.
    auto digits = [&at](int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i, ++at) {
            if (*at < '0' || *at > '9') {
                return false;
            }
            value = value * 10 + (*at - '0');
        }
        return true;
    };
    auto literal = [&at](char c) { return *at == c ? (++at, true) : false; };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!digits(4, y) || !literal('-') || !digits(2, mo) || !literal('-') || !digits(2, d)) {
        return std::nullopt;
    }
    if (!literal('T') && !literal(' ')) {
        return std::nullopt;
    }
    if (!digits(2, h) || !literal(':') || !digits(2, mi)) {
        return std::nullopt;
    }
    // Seconds may be left out, but a colon promises them: "12:30" passes, "12:30:" does not.
    if (literal(':') && !digits(2, s)) {
        return std::nullopt;
    }
    if (*at != '\0') {
        return std::nullopt;
    }
    // The month is tested before DaysInMonth uses it as an index.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    const std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    return DateTime::FromSeconds(days * 86400 + h * 3600 + mi * 60 + s);
}

} // namespace Fenwold
