#pragma once

// Save records the tests start from, as the game writes them.

namespace Fenwold::Testing {

// A player at level 9 who has reached the first three melee kinds, 500 coins, the tutorial
// passed, at the clock the runs start at (2026-12-01T10:00).
inline constexpr const char* ThreeMeleeKindsSave =
    R"({"levelNumber":8,"fakeLevelNumber":9,"arenaCurrent":0,"stageCurrent":2,"coinsCount":500,"meleeBought":5,)"
    R"("rangedBought":0,"cortegeHealth":0,"cortegeLevel":0,"cortegePower":0,"armyLevel":0,"armyCount":5,)"
    R"("loseCount":0,"winCount":8,"meleePerRound":0,"rangedPerRound":0,"tutorialStarted":true,)"
    R"("tutorialMerged":true,"tutorialPurchased":true,"tutorialPassed":true,"legitReload":false,)"
    R"("lastLoginTime":29935320,"playerArmy":["Militia","Militia","Swordsman","Swordsman","Champion"],)"
    R"("companionTime":0,"lastUpgradeMelee":2,"lastUpgradeShooter":0})";

} // namespace Fenwold::Testing
