#pragma once

#include "game/data/CreatureData.h"
#include "game/data/SaveLimits.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// Finds a creature kind by its creatureID; nullptr when there is none.
using CreatureLookup = std::function<const CreatureData*(std::string_view)>;

// The player's whole progress: a plain value record, stored as save.json. The fields are
// in file order; `int` fields are 32-bit in the file.
//
//   PlayerData data(0, 0);            // the first-start record
//   data.WriteJson(buffer);           // compact JSON, 26 keys in field order
//   auto read = PlayerData::FromJson(text, lookup, error);
struct PlayerData {
    int levelNumber = 0;
    int fakeLevelNumber = 0;
    int arenaCurrent = 0;
    int stageCurrent = 0;
    int coinsCount = 0;
    int meleeBought = 0;
    int rangedBought = 0;
    int cortegeHealth = 0;
    int cortegeLevel = 0;
    int cortegePower = 0;
    int armyLevel = 0;
    int armyCount = 0;
    int loseCount = 0;
    int winCount = 0;
    int meleePerRound = 0;
    int rangedPerRound = 0;
    bool tutorialStarted = false;
    bool tutorialMerged = false;
    bool tutorialPurchased = false;
    bool tutorialPassed = false;
    bool legitReload = false;
    // Minutes of the local clock since 1970-01-01 (Extensions::ToUnixMinutes).
    std::int64_t lastLoginTime = 0;
    // One entry per lobby board cell, in cell order; nullptr is an empty cell.
    std::vector<const CreatureData*> playerArmy;
    // Remaining companion time, seconds.
    float companionTime = 0.0f;
    int lastUpgradeMelee = 0;
    int lastUpgradeShooter = 0;

    // The first-start record: levelNumber = level, fakeLevelNumber = level + 1,
    // coinsCount = coins, meleeBought 5, armyCount 5, lastLoginTime = now in local
    // minutes; everything else zero, false or empty.
    PlayerData(int level, int coins);

    // Replaces `out` with the record as one compact JSON object: every field, in field
    // order, keyed by its name. A playerArmy entry is its kind's creatureID string, an
    // empty cell null. A non-finite companionTime (not valid JSON) is written as 0.
    void WriteJson(std::string& out) const;
    std::string ToJson() const;

    // What a read could not keep as the file says it, for the console and for deciding
    // whether the file's own text must be kept aside.
    struct Reading {
        // One line per value the record does not hold as written: clamped, of the wrong
        // type, an unknown key, an unknown creature id ("coinsCount: 3000000000 is out of
        // range; read as 2147483647").
        std::vector<std::string> changes;
        // Keys the file lacks; each reads as a new record's value (PlayerData(0, 0)).
        std::vector<std::string> absent;
        // Every field that took a new record's value: absent, or of the wrong type.
        std::vector<std::string> defaulted;
    };

    // Reads a record field by field, so that one odd value never costs the others:
    // an absent key, or a value of the wrong type, takes a new record's value; a number
    // past its field's range is clamped to it (a whole number written as 1e3 or 5.0 is
    // read as it stands, a fraction is cut toward zero); an unknown key is dropped; a
    // playerArmy id that `lookup` does not know (or with no lookup) is an empty cell. A
    // number too large for any type (1e400) reads as the largest one; a boolean written as
    // 0 or 1 reads as false or true; a companionTime the game wrote reads back as it was
    // (the float maximum's shortest text is just above it as a double). `reading`, when
    // given, lists all of this. Returns nothing only when the text is not a JSON object;
    // `error` then says why ("not valid JSON: ...", "expected a JSON object").
    static std::optional<PlayerData> FromJson(std::string_view text, const CreatureLookup& lookup,
                                              std::string& error, Reading* reading = nullptr);

    // Brings every field into the range the game can reach (SaveLimits): counts at or above
    // 0, fakeLevelNumber at least 1, armyCount 5..22 and within the player's cells, tiers
    // within their chains, levelNumber within the level list, an authored arena and stage,
    // companionTime within 0 and a fresh companion's, playerArmy within the board and off
    // its enemy side. Each change is listed in `reading` as FromJson lists its own.
    static void Bound(PlayerData& data, const SaveLimits& limits, Reading* reading);

    // Copies the field named `field` (a key of the file) from `from` into `to`; false for a
    // name that is not a field.
    static bool CopyField(std::string_view field, const PlayerData& from, PlayerData& to);

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

static_assert(sizeof(int) == 4, "save fields are 32-bit integers");

} // namespace Fenwold
