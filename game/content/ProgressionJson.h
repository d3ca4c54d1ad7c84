#pragma once

#include "game/content/ContentContext.h"
#include "game/content/JsonReader.h"

namespace Fenwold {

// Reads progression.json: the lobby price ladder (creatureCostProgression, required) and the
// income tables (levelIncomeProgression, optional).
class ProgressionJson {
public:
    static void Read(const JsonReader& root, ContentContext& context);
};

} // namespace Fenwold
