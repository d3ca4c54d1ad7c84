#pragma once

#include "platform/device/LocalClock.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Fenwold {

class Node;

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

    // The short form of a coin count or price. Above 1 000 000 000, 1 000 000 and 1 000
    // (each bound exclusive) the count is divided in single precision by that unit, rounded
    // to the nearest whole number with ties to even, and written with "B", "M" or "K":
    // 1001 → "1K", 1500 → "2K", 2500 → "2K", 999999 → "1000K". Up to 1000, and for every
    // negative count, the plain decimal ("1000", "-5000").
    static std::string ToSimplifiedCount(int number);

    // A count worked out in 64 bits, brought back to int: past either end of the int range
    // it stops at that end. Game figures (health, damage, prices) are sums and products of
    // authored values and save-record counts; computed this way they saturate instead of
    // wrapping (a wrapped price would make an upgrade free).
    static constexpr int ClampToInt(std::int64_t value) {
        return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    }
    // base + step × count, saturated to the int range (exact in 64 bits for int inputs).
    static constexpr int LinearCount(int base, int step, int count) {
        return ClampToInt(std::int64_t(base) + std::int64_t(step) * std::int64_t(count));
    }

    // Destroys every child of the node (deferred, as Scene::Destroy), from the last child to
    // the first. The node must be in play.
    static void DeleteChildren(Node& node);
    // Deactivates every child of the node, from the first to the last.
    static void HideChildren(Node& node);

    // Removes every empty entry (a null pointer, or a Ref whose object was destroyed),
    // keeping the order of the others.
    template <class T> static void RemoveNullItems(std::vector<T>& list) {
        std::erase_if(list, [](const T& item) { return !item; });
    }
    // The entry at count − 1. The list must not be empty.
    template <class T> static T& Last(std::vector<T>& list) {
        assert(!list.empty());
        return list[list.size() - 1];
    }
    template <class T> static const T& Last(const std::vector<T>& list) {
        assert(!list.empty());
        return list[list.size() - 1];
    }
};

} // namespace Fenwold
