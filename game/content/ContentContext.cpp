/*
 * Resolves a creature name from the content to its entry in the configuration.
 */
#include "game/content/ContentContext.h"

namespace Fenwold {

const CreatureData* ContentContext::ReadKind(const JsonReader& reference, bool allowNone) const {
    // Existence comes first because Value() is dereferenced below.
    if (!reference.Exists() || (allowNone && reference.IsNull())) {
        return nullptr;
    }
    std::string id;
    if (!reference.Value()->is_string()) {
        reference.Error(allowNone ? "expected a creature kind name or null"
                                  : "expected a creature kind name");
        return nullptr;
    }
    if (!reference.Read(id, JsonReader::Text::NonEmpty)) {
        return nullptr;
    }
    const CreatureData* kind = config.FindCreature(id);
    // With the kinds unknown, a failed lookup returns nullptr without an error, so callers must
    // test the result.
    if (kind == nullptr && creatureKindsKnown) {
        reference.Error("unknown creature kind \"" + id + "\" (not listed in creatures.json)");
    }
    return kind;
}

} // namespace Fenwold
