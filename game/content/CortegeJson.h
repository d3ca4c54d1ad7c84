#pragma once

#include "game/content/ContentContext.h"
#include "game/content/JsonReader.h"

namespace Fenwold {

// Reads cortege.json: the cortege's lobby template, health and damage bases and multipliers,
// and an optional creature kind reference (CreatureData, null or absent for none).
class CortegeJson {
public:
    static void Read(const JsonReader& root, ContentContext& context);
};

} // namespace Fenwold
