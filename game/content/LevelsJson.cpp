/*
 * Copies the level document into context.config.levels, reporting each problem through the reader
 * and carrying on. The entry loop hands each part of an entry to a helper, which fills one
 * StuffPerLevel; the result is appended even when the entry is malformed. levelAfterMax is read
 * first but checked last, since its bound depends on the entries.
 */
#include "game/content/LevelsJson.h"

#include "game/content/ContentLimits.h"

#include <string>

namespace Fenwold {

namespace {

using IntRange = JsonReader::IntRange;
using FloatRange = JsonReader::FloatRange;

constexpr FloatRange Factor{0.0f, 1.0f};

// Without a list, or with a value of another type, the level keeps its default enemies. Exists is
// tested first because ExpectArray would report a missing field as an error.
void ReadEnemies(const JsonReader& list, StuffPerLevel& out, const ContentContext& context) {
    if (!list.Exists() || !list.ExpectArray()) {
        return;
    }
    std::vector<const CreatureData*> enemies;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        // null is an empty slot.
        enemies.push_back(context.ReadKind(list[i], /*allowNone=*/true));
    }
    out.enemies = StuffPerLevel::FitEnemySlots(std::move(enemies));
}

// An unknown field is reported, yet ExpectObject still returns true, so the known fields are read
// all the same.
void ReadEnemiesModifiers(const JsonReader& modifiers, EnemyStatsModifiers& out) {
    if (!modifiers.Exists() ||
        !modifiers.ExpectObject({"hp", "hpMod", "damage", "damageMod", "attackSpeed", "attackSpeedMod"})) {
        return;
    }
    modifiers.Optional("hp", out.hp);
    modifiers.Optional("hpMod", out.hpMod, Factor);
    modifiers.Optional("damage", out.damage);
    modifiers.Optional("damageMod", out.damageMod, Factor);
    modifiers.Optional("attackSpeed", out.attackSpeed);
    modifiers.Optional("attackSpeedMod", out.attackSpeedMod, Factor);
}

void ReadLevelModifiers(const JsonReader& modifiers, LevelModifiers& out) {
    if (!modifiers.Exists() ||
        !modifiers.ExpectObject({"creatureCostMultiplier", "winReward", "loseRewardRatio"})) {
        return;
    }
    modifiers.Optional("creatureCostMultiplier", out.creatureCostMultiplier,
                       FloatRange{0.0f, ContentLimits::MaxPriceMultiplier});
    modifiers.Optional("winReward", out.winReward, IntRange{0, ContentLimits::MaxReward});
    // Both ends are accepted: 0.1 and 1 pass, while 0 is reported and leaves the default ratio.
    modifiers.Optional("loseRewardRatio", out.loseRewardRatio, FloatRange{0.1f, 1.0f});
}

} // namespace

void LevelsJson::Read(const JsonReader& root, ContentContext& context) {
    LevelConfig& levels = context.config.levels;
    if (!root.ExpectObject({"levelAfterMax", "stuffPerLevels"})) {
        return;
    }
    const bool hasLevelAfterMax = root.Required("levelAfterMax", levels.levelAfterMax);

    const JsonReader list = root["stuffPerLevels"];
    if (!list.ExpectArray()) {
        return;
    }
    // Returning here also skips the levelAfterMax check, as no index could be valid without
    // entries.
    if (list.Size() == 0) {
        list.Error("expected at least one level entry");
        return;
    }
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const JsonReader entry = list[i];
        StuffPerLevel level;
        if (entry.ExpectObject({"enemies", "enemiesModifiers", "levelModifiers"})) {
            ReadEnemies(entry["enemies"], level, context);
            ReadEnemiesModifiers(entry["enemiesModifiers"], level.enemiesModifiers);
            ReadLevelModifiers(entry["levelModifiers"], level.levelModifiers);
        }
        // Pushed even after a failed ExpectObject, so that later entries keep the index they have
        // in the document.
        levels.stuffPerLevels.push_back(std::move(level));
    }

    // Play jumps to levelAfterMax after the last entry, so it must be an entry's index.
    const int last = levels.levelsCount();
    // Required was given no range, so negative values are caught here. The flag avoids a second
    // message for a value that could not be read.
    if (hasLevelAfterMax && (levels.levelAfterMax < 0 || levels.levelAfterMax > last)) {
        root["levelAfterMax"].Error("expected the index of a level entry, from 0 to " + std::to_string(last) +
                                    ", got " + std::to_string(levels.levelAfterMax));
    }
}

} // namespace Fenwold
