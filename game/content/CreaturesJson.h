#pragma once

#include "game/content/ContentContext.h"
#include "game/content/JsonReader.h"

namespace Fenwold {

// Reads creatures.json: the creature kinds (an object whose field names are the kinds'
// creatureIDs), the melee and ranged tier lists and the army stats per tier. Adds every
// kind to the configuration, even one with errors, so that references to it from other
// files still resolve.
class CreaturesJson {
public:
    static void Read(const JsonReader& root, ContentContext& context);
};

} // namespace Fenwold
