#pragma once

#include "game/content/ContentContext.h"
#include "game/content/JsonReader.h"

namespace Fenwold {

// Reads arenas.json: the arenas in arena-index order, each with its ground, navigation
// settings, scenery, intro ride and stages in stage-index order. A stage's road is a list
// of cubic Bézier segments, each a list of four points [x, y, z], and each segment must
// start where the previous one ends; its towers, spawn triggers and pick-ups must stand on
// the arena's ground, every captive needs a finish place, and the stage's captive minimum
// cannot exceed the captives its towers hold. content/README.md lists every field.
class ArenasJson {
public:
    static void Read(const JsonReader& root, ContentContext& context);

    // How far (world units, per axis) a segment's start may be from the previous end.
    static constexpr float JoinTolerance = 0.001f;
    // Most captives one tower may hold.
    static constexpr int MaxCaptives = 12;
};

} // namespace Fenwold
