/*
 * Checks the arithmetic behind the level, price and environment settings on small hand-made
 * records: which entry a level number selects, how the lose income is rounded, which defaults a
 * new record has and how an enemy list is fitted to its slots. The tests share no state, and the
 * accessors used here take their level as an argument, so no save record is involved.
 */
#include "game/data/CreatureCostProgression.h"
#include "game/data/EnvironmentConfig.h"
#include "game/data/LevelConfig.h"
#include "game/data/StuffPerLevel.h"

#include <gtest/gtest.h>

#include <array>

namespace Fenwold {
namespace {

// Sets just these three modifiers; the rest of the entry, the empty enemy slots included, keeps
// its defaults.
StuffPerLevel Level(int winReward, float loseRatio, float priceMult = 1.0f) {
    StuffPerLevel level;
    level.levelModifiers.winReward = winReward;
    level.levelModifiers.loseRewardRatio = loseRatio;
    level.levelModifiers.creatureCostMultiplier = priceMult;
    return level;
}

// The count is the size minus one: one entry gives 0 and three give 2. It serves as the highest
// valid index, so a loop over the entries has to include it.
TEST(ConfigLevelTest, LevelsCountIsTheIndexOfTheLastEntry) {
    LevelConfig levels;
    levels.stuffPerLevels = {Level(100, 0.35f)};
    EXPECT_EQ(levels.levelsCount(), 0);
    levels.stuffPerLevels.push_back(Level(150, 0.35f));
    levels.stuffPerLevels.push_back(Level(200, 0.35f));
    EXPECT_EQ(levels.levelsCount(), 2);
}

TEST(ConfigLevelTest, AccessorsReadTheEntryOfTheGivenLevel) {
    LevelConfig levels;
    CreatureData goblin;
    levels.stuffPerLevels = {Level(100, 0.35f, 1.0f), Level(220, 0.5f, 1.25f), Level(300, 0.35f, 2.0f)};
    // Only entry 1 gets an enemy, so reading a neighbouring entry by mistake would show in slot 4.
    levels.stuffPerLevels[1].enemies[4] = &goblin;

    EXPECT_EQ(levels.GetWinIncomeForThisLevel(1), 220);
    EXPECT_EQ(levels.GetLoseIncomeForThisLevel(1), 110);
    EXPECT_FLOAT_EQ(levels.GetPriceMult(1), 1.25f);
    ASSERT_EQ(levels.GetEnemiesForThisLevel(1).size(), StuffPerLevel::EnemySlots);
    EXPECT_EQ(levels.GetEnemiesForThisLevel(1)[4], &goblin);
    EXPECT_EQ(levels.GetEnemiesForThisLevel(0)[4], nullptr);
}

// The lose income is computed in single precision: 0.35f × 100 is exactly 35 in float but
// just below 35 in double, so a double computation would pay 34.
TEST(ConfigLevelTest, LoseIncomeIsTheRatioOfTheWinRewardRoundedDown) {
    struct Case {
        int win;
        float ratio;
        int lose;
    };
    // 150 × 0.35 is 52.5 and loses its fraction to pay 52. A ratio of 1 pays the full reward, and
    // a reward of 0 pays nothing at any ratio.
    const std::array<Case, 6> cases = {{
        {100, 0.35f, 35},
        {100, 0.1f, 10},
        {150, 0.35f, 52},
        {100, 1.0f, 100},
        {520, 0.25f, 130},
        {0, 0.35f, 0},
    }};
    for (const Case& c : cases) {
        LevelConfig levels;
        levels.stuffPerLevels = {Level(c.win, c.ratio)};
        EXPECT_EQ(levels.GetLoseIncomeForThisLevel(0), c.lose) << c.win << " x " << c.ratio;
    }
}

TEST(ConfigDefaultsTest, RecordsStartWithTheirDocumentedValues) {
    // The constructor argument is the lose ratio alone; the multiplier and the reward stay at
    // their defaults.
    const LevelModifiers modifiers(0.5f);
    EXPECT_FLOAT_EQ(modifiers.creatureCostMultiplier, 1.0f);
    EXPECT_EQ(modifiers.winReward, 100);
    EXPECT_FLOAT_EQ(modifiers.loseRewardRatio, 0.5f);

    // The arguments go to hp, damage and attackSpeed in that order. Switching a modifier on leaves
    // its factor at 1.
    const EnemyStatsModifiers enemies(true, false, true);
    EXPECT_TRUE(enemies.hp);
    EXPECT_FALSE(enemies.damage);
    EXPECT_TRUE(enemies.attackSpeed);
    EXPECT_FLOAT_EQ(enemies.hpMod, 1.0f);
    EXPECT_FLOAT_EQ(enemies.damageMod, 1.0f);
    EXPECT_FLOAT_EQ(enemies.attackSpeedMod, 1.0f);

    const StuffPerLevel level;
    // A new entry already has its fifteen slots, so an enemy can be set by index without resizing
    // first.
    EXPECT_EQ(level.enemies, std::vector<const CreatureData*>(15, nullptr));
    EXPECT_EQ(level.levelModifiers.winReward, 100);
    EXPECT_FLOAT_EQ(level.levelModifiers.loseRewardRatio, 0.35f);
    EXPECT_FALSE(level.enemiesModifiers.hp);
}

TEST(ConfigEnemySlotsTest, ListsAreBroughtToFifteenSlots) {
    // The kinds are told apart by address alone, and the lists below hold pointers into this
    // array, so it has to outlive them.
    std::array<CreatureData, 20> kinds;
    std::vector<const CreatureData*> twenty;
    for (const CreatureData& kind : kinds) {
        twenty.push_back(&kind);
    }

    // Of twenty entries the first fifteen stay in order and the last five are dropped.
    const std::vector<const CreatureData*> cut = StuffPerLevel::FitEnemySlots(twenty);
    EXPECT_EQ(cut, std::vector<const CreatureData*>(twenty.begin(), twenty.begin() + 15));

    // A null in the middle is an empty slot, not a gap to close: the three given entries keep
    // places 0 to 2 and twelve nulls follow.
    const std::vector<const CreatureData*> padded =
        StuffPerLevel::FitEnemySlots({&kinds[0], nullptr, &kinds[2]});
    ASSERT_EQ(padded.size(), 15u);
    EXPECT_EQ(padded[0], &kinds[0]);
    EXPECT_EQ(padded[1], nullptr);
    EXPECT_EQ(padded[2], &kinds[2]);
    EXPECT_EQ(std::vector<const CreatureData*>(padded.begin() + 3, padded.end()),
              std::vector<const CreatureData*>(12, nullptr));

    const std::vector<const CreatureData*> fifteen(twenty.begin(), twenty.begin() + 15);
    EXPECT_EQ(StuffPerLevel::FitEnemySlots(fifteen), fifteen);
}

TEST(ConfigCostTest, PriceGrowsByOneStepPerCount) {
    // The first number is the price at count 0 and the second the step, so count 3 costs 100 + 3 ×
    // 75 = 325.
    const CreatureCostProgression cost{100, 75};
    EXPECT_EQ(cost.GetPriceForCount(0), 100);
    EXPECT_EQ(cost.GetPriceForCount(3), 325);
}

TEST(ConfigEnvironmentTest, EachEnvironmentLastsChangeIntervalLevels) {
    EnvironmentConfig config;
    config.changeInterval = 5.0f;
    config.environments = {"Meadow", "Desert", "Tundra"};
    struct Case {
        int level;
        const char* environment;
    };
    // The index is (level - 1) / 5 without its fraction: level 5 gives 0.8 and so entry 0, level 6
    // gives 1. Level 16 would give 3, past the last entry, and stays at entry 2; level 0 gives
    // -0.2 and stays at the first.
    const std::array<Case, 9> cases = {{
        {1, "Meadow"},
        {5, "Meadow"},
        {6, "Desert"},
        {10, "Desert"},
        {11, "Tundra"},
        {15, "Tundra"},
        {16, "Tundra"},
        {100000, "Tundra"},
        {0, "Meadow"},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(config.GetEnvironmentByLevel(c.level), c.environment) << "level " << c.level;
    }
}

TEST(ConfigEnvironmentTest, FractionalIntervalUsesSinglePrecisionDivision) {
    EnvironmentConfig config;
    // With 2.5 the spans are uneven: levels 1 to 3 are A, 4 and 5 are B, and 6 starts C.
    config.changeInterval = 2.5f;
    config.environments = {"A", "B", "C"};
    // (level − 1) / 2.5: level 3 → 0.8, level 4 → 1.2, level 6 → 2.0, level 8 → 2.8.
    EXPECT_EQ(config.GetEnvironmentByLevel(3), "A");
    EXPECT_EQ(config.GetEnvironmentByLevel(4), "B");
    EXPECT_EQ(config.GetEnvironmentByLevel(6), "C");
    EXPECT_EQ(config.GetEnvironmentByLevel(8), "C");
}

} // namespace
} // namespace Fenwold
