#pragma once

#include "game/content/JsonReader.h"
#include "game/data/ConfigMaster.h"
#include "game/data/CreatureData.h"

namespace Fenwold {

// What the content files are read into, shared by the readers of each file.
struct ContentContext {
    ConfigMaster& config;
    // False while the creature kinds are unknown (creatures.json missing, not JSON, or without
    // its kinds): references to kinds are then not checked, instead of failing every one.
    bool creatureKindsKnown = false;

    // A reference to a creature kind: its creatureID as a string, or null for "none" when
    // `allowNone`. Returns the kind, or nullptr for none, after reporting a value of the wrong
    // type or an identifier that names no kind. Reports nothing for an absent reader.
    const CreatureData* ReadKind(const JsonReader& reference, bool allowNone) const;
};

} // namespace Fenwold
