#pragma once

#include <string>
#include <vector>

namespace Fenwold {

// A named moment of a clip (the attack's hit moment, a footstep). `time` is in seconds
// from the clip's start, or a fraction of its length when `normalized` (0 start, 1 end).
// Times outside the clip are clamped into it.
struct ClipEvent {
    std::string name{};
    float time = 0.0f;
    bool normalized = false;

    // The moment in seconds on a clip `length` seconds long.
    double SecondsIn(double length) const;
};

// Clips shorter than this are played as this long, so a looping clip of length 0 in the
// data can not spin forever.
inline constexpr double MinClipLength = 1.0 / 1000.0;
// At most this many loops' worth of events are reported for one stretch of playback;
// the rest of a longer stretch is dropped (only a direct call with a huge step gets there:
// the frame loop clamps its frames).
inline constexpr double MaxEventLoopsPerStep = 256.0;

// One event passed during a stretch of playback.
struct CrossedEvent {
    double time = 0.0; // seconds of playback since the clip started (loops included)
    const std::string* name = nullptr;
};

// Appends to `out`, in time order, the events of a clip passed when its playback moves from
// `from` to `to` seconds since the clip started (loops included; from <= to): each event at
// a moment in (from, to], or in [from, to] when `includeFrom` (playback has just begun, so an
// event at 0 fires on entry). A looping clip reports each event once per loop crossed, so a
// long step over several loops reports it several times; a clip that does not loop reports
// each event once, on its first pass. `length` is in seconds (at least MinClipLength is used).
// When `endsAtTo`, playback leaves the clip at `to`: if that is the end of a loop, the
// next loop's events at 0 are not reported. Names point into `events`, which must
// outlive the results.
void CollectCrossedEvents(const std::vector<ClipEvent>& events, double length, bool loop, double from,
                          double to, bool includeFrom, std::vector<CrossedEvent>& out, bool endsAtTo = false);

} // namespace Fenwold
