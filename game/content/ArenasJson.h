#pragma once

#include "game/content/ContentContext.h"
#include "game/content/JsonReader.h"

namespace Fenwold {

// Reads arenas.json: the arenas in arena-index order, each with its stages in stage-index
// order; a stage's road is a list of cubic Bézier segments, each a list of four points
// [x, y, z], and each segment must start where the previous one ends.
class ArenasJson {
public:
    static void Read(const JsonReader& root, ContentContext& context);

    // How far (world units, per axis) a segment's start may be from the previous end.
    static constexpr float JoinTolerance = 0.001f;
};

} // namespace Fenwold
