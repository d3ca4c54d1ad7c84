#pragma once

#include "game/data/CreatureData.h"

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

    // Reads a record written by WriteJson. Absent keys read as zero / false / an empty
    // list; unknown keys are ignored. playerArmy ids go through `lookup`: an unknown id,
    // or no lookup, gives an empty cell. Returns nothing when the text is not a JSON
    // object or a value has the wrong type or range; `error` then says which field
    // and what was expected ("coinsCount: expected a 32-bit integer").
    static std::optional<PlayerData> FromJson(std::string_view text, const CreatureLookup& lookup,
                                              std::string& error);

    friend bool operator==(const PlayerData&, const PlayerData&) = default;

private:
    // Every field zero: the base a file is read onto.
    struct Zero {};
    explicit PlayerData(Zero) {}
};

static_assert(sizeof(int) == 4, "save fields are 32-bit integers");

} // namespace Fenwold
