#include "platform/anim/ClipEvent.h"

#include <algorithm>
#include <cmath>

namespace Fenwold {

double ClipEvent::SecondsIn(double length) const {
    const double t = normalized ? static_cast<double>(time) * length : static_cast<double>(time);
    return std::clamp(t, 0.0, length);
}

void CollectCrossedEvents(const std::vector<ClipEvent>& events, double length, bool loop, double from,
                          double to, bool includeFrom, std::vector<CrossedEvent>& out, bool endsAtTo) {
    if (events.empty() || to < from) {
        return;
    }
    length = std::max(length, MinClipLength);
    const auto crossed = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
    const std::size_t first = out.size();
    if (!loop) {
        for (const ClipEvent& e : events) {
            const double t = e.SecondsIn(length);
            if (crossed(t)) {
                out.push_back({t, &e.name});
            }
        }
    } else {
        // An event at e recurs at k * length + e; the loops that can hold one in (from, to]
        // run from floor(from / length) to floor(to / length).
        const double kFirst = std::floor(from / length);
        const double kLast = std::min(std::floor(to / length), kFirst + MaxEventLoopsPerStep);
        for (double k = kFirst; k <= kLast; k += 1.0) {
            for (const ClipEvent& e : events) {
                const double inLoop = e.SecondsIn(length);
                const double t = k * length + inLoop;
                const bool nextLoopNeverStarts = endsAtTo && t == to && inLoop == 0.0 && k > kFirst;
                if (crossed(t) && !nextLoopNeverStarts) {
                    out.push_back({t, &e.name});
                }
            }
        }
    }
    // Authored order breaks ties: two events at one moment fire as listed.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const CrossedEvent& a, const CrossedEvent& b) { return a.time < b.time; });
}

} // namespace Fenwold
