#pragma once

#include "game/data/ConfigMaster.h"
#include "game/data/PlayerData.h"

#include <filesystem>

namespace Fenwold {

// The shipped content, loaded once for the harnesses that need real creature kinds or the
// files around the one they damage.
class FuzzContent {
public:
    // The source tree the harnesses were built from (seeds, content/).
    static const std::filesystem::path& SourceRoot();
    static const std::filesystem::path& Folder();
    // The loaded content; stops the program when the shipped content does not load, since
    // every result would then be about that.
    static const ConfigMaster& Config();
    // creatureID to kind, over Config().
    static CreatureLookup Lookup();
};

} // namespace Fenwold
