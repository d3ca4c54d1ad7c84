#pragma once

#include "game/data/StageData.h"

#include <string>
#include <vector>

namespace Fenwold {

// The authored data of one arena, indexed by the save record's arenaCurrent.
struct ArenaData {
    std::string name;
    // Name of the arena's surroundings template, shown when the intro starts; may be empty.
    std::string environment;
    // Whether the intro rides the cutscene camera.
    bool hasCutscene = false;
    // The stages, indexed by the save record's stageCurrent; never empty once loaded.
    std::vector<StageData> stages;
};

} // namespace Fenwold
