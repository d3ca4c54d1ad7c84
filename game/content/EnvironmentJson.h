#pragma once

#include "game/content/ContentContext.h"
#include "game/content/JsonReader.h"

namespace Fenwold {

// Reads environment.json: changeInterval (optional, at least 1) and the environment template
// names (at least one).
class EnvironmentJson {
public:
    static void Read(const JsonReader& root, ContentContext& context);
};

} // namespace Fenwold
