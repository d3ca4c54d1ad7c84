#pragma once

#include "game/content/ContentContext.h"
#include "game/content/JsonReader.h"

namespace Fenwold {

// Reads levels.json: levelAfterMax and the level entries (enemy slots, enemy modifiers,
// price multiplier and incomes). Each entry's enemies are brought to exactly
// StuffPerLevel::EnemySlots slots.
class LevelsJson {
public:
    static void Read(const JsonReader& root, ContentContext& context);
};

} // namespace Fenwold
