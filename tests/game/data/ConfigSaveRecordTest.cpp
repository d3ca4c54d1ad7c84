/*
 * Checks that LevelConfig's accessors without a level argument take the level from
 * PlayerDataManager's record. Level wins move the record's level number, and the same LevelConfig
 * then answers with the rewards, price multiplier and enemies of another entry.
 */
#include "game/core/GameManagerStatics.h"
#include "game/data/LevelConfig.h"
#include "game/data/PlayerDataManager.h"
#include "game/support/FreshProcess.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Fenwold {
namespace {

// The level accessors without an argument read the save record's current level.
class ConfigSaveRecordTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(_process.Begin("config")); }
    void TearDown() override { _process.End(); }

private:
    Testing::FreshProcess _process;
};

TEST_F(ConfigSaveRecordTest, LevelAccessorsFollowTheRecordsLevelNumber) {
    CreatureData orc;
    LevelConfig levels;
    levels.stuffPerLevels.resize(3);
    for (int i = 0; i < 3; ++i) {
        levels.stuffPerLevels[i].levelModifiers = LevelModifiers(0.5f);
        levels.stuffPerLevels[i].levelModifiers.winReward = 100 * (i + 1);
        levels.stuffPerLevels[i].levelModifiers.creatureCostMultiplier = 1.0f + static_cast<float>(i);
    }
    levels.stuffPerLevels[2].enemies[0] = &orc;

    EXPECT_EQ(levels.GetWinIncomeForThisLevel(), 100);

    // The limit has to be set before the wins, because OnLevelWin counts up only as far as it; two
    // wins then reach entry 2.
    GameManagerStatics::maxLevelIndex = levels.levelsCount();
    PlayerDataManager::OnLevelWin();
    PlayerDataManager::OnLevelWin();
    ASSERT_EQ(PlayerDataManager::SaveFile().levelNumber, 2);

    EXPECT_EQ(levels.GetWinIncomeForThisLevel(), 300);
    // Half of entry 2's win reward, through the 0.5 given to LevelModifiers: 300 * 0.5 = 150.
    EXPECT_EQ(levels.GetLoseIncomeForThisLevel(), 150);
    EXPECT_FLOAT_EQ(levels.GetPriceMult(), 3.0f);
    EXPECT_EQ(levels.GetEnemiesForThisLevel()[0], &orc);
}

} // namespace
} // namespace Fenwold
