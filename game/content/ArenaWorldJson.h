#pragma once

#include "game/content/JsonReader.h"
#include "game/data/ArenaWorld.h"

namespace Fenwold {

// An arena's "world": {"ground": [r, g, b], "road": …, "rock": …, "sky": …, "light": [x, y, z],
// "lightColour": …, "ambient": …, "scenery": "meadow" | "dunes" | "frost" | "none",
// "sceneryCount": N, "seed": N}. Colours are 0 to 1, the light's and the ambient's 0 to 2;
// every field may be left out.
void ReadArenaWorld(const JsonReader& world, ArenaWorld& out);

} // namespace Fenwold
