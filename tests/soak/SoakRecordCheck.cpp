/*
 * Collects every breach found in a save record as text rather than stopping at the first, so one
 * call can report several. Signs of the counters are tested first, then indices against the sizes
 * of the content's lists, then the board's cells. Only the stage check depends on an earlier
 * value, the arena index.
 */
#include "soak/SoakRecordCheck.h"

#include <algorithm>

namespace Fenwold {

namespace {

// Valid values run from 0 to size - 1: with 5 entries, 4 passes and 5 is reported, and an empty
// list rejects even 0. The sign is tested before the cast, which would wrap -1 to a huge number.
void Inside(std::vector<std::string>& problems, const char* field, long long value, std::size_t size) {
    if (value < 0 || static_cast<unsigned long long>(value) >= size) {
        problems.push_back(std::string(field) + " " + std::to_string(value) + " is outside its list of " +
                           std::to_string(size));
    }
}

void NotNegative(std::vector<std::string>& problems, const char* field, long long value) {
    if (value < 0) {
        problems.push_back(std::string(field) + " is negative: " + std::to_string(value));
    }
}

} // namespace

std::vector<std::string> SoakRecordCheck::Check(const PlayerData& record, const ConfigMaster& config) {
    std::vector<std::string> problems;
    NotNegative(problems, "coinsCount", record.coinsCount);
    NotNegative(problems, "meleeBought", record.meleeBought);
    NotNegative(problems, "rangedBought", record.rangedBought);
    NotNegative(problems, "cortegeHealth", record.cortegeHealth);
    NotNegative(problems, "cortegeLevel", record.cortegeLevel);
    NotNegative(problems, "cortegePower", record.cortegePower);
    NotNegative(problems, "loseCount", record.loseCount);
    NotNegative(problems, "winCount", record.winCount);
    // Compared as a float here, since NotNegative takes a whole number and would truncate -0.5 to
    // 0 and let it pass.
    if (record.companionTime < 0.0f) {
        problems.push_back("companionTime is negative");
    }

    Inside(problems, "levelNumber", record.levelNumber, config.levels.stuffPerLevels.size());
    Inside(problems, "arenaCurrent", record.arenaCurrent, config.arenas.size());
    // The stage list is read from the arena's own entry, so a bad arena index, already reported
    // above, must not reach that lookup.
    if (record.arenaCurrent >= 0 && std::size_t(record.arenaCurrent) < config.arenas.size()) {
        Inside(problems, "stageCurrent", record.stageCurrent,
               config.arenas[std::size_t(record.arenaCurrent)].stages.size());
    }
    Inside(problems, "armyLevel", record.armyLevel, config.creatures.armyStats.size());
    Inside(problems, "lastUpgradeMelee", record.lastUpgradeMelee,
           config.creatures.meleeCreaturesVisuals.size());
    Inside(problems, "lastUpgradeShooter", record.lastUpgradeShooter,
           config.creatures.rangedCreaturesVisuals.size());

    // A shorter army is accepted; only more cells than the lobby has is a problem.
    if (record.playerArmy.size() > config.lobby.cells.size()) {
        problems.push_back("playerArmy has " + std::to_string(record.playerArmy.size()) + " cells of " +
                           std::to_string(config.lobby.cells.size()));
    }
    const std::vector<const CreatureData*> kinds = config.CreatureKinds();
    for (std::size_t cell = 0; cell < record.playerArmy.size(); ++cell) {
        const CreatureData* kind = record.playerArmy[cell];
        // Kinds are matched by address, so a creature with equal fields from another config is
        // still reported. A null cell passes.
        if (kind != nullptr && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            problems.push_back("playerArmy[" + std::to_string(cell) + "] is no creature kind of the content");
        }
    }
    return problems;
}

} // namespace Fenwold
