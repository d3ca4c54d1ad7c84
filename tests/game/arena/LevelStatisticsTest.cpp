// The level's counts and completion on the real game scene, its first stage rebuilt with
// the towers each case needs.
#include "game/arena/LevelStatistics.h"
#include "game/arena/Arena.h"
#include "game/arena/Tower.h"
#include "game/army/CreatureManager.h"
#include "game/support/GameSceneFixture.h"
#include "game/support/PatchedContent.h"
#include "tests/platform/support/CaseNames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

// Rebuilds the first stage with chosen towers, boots the real scene on it and checks the counts as
// towers fall and enemies die. Each test calls BootWithTowers first, since that sets the
// statistics and gives Fell its towers. The counts are read straight after each hit or event, with
// no frame run between, so they have to be current when that call returns.
class LevelStatisticsTest : public GameSceneFixture {
protected:
    // Boots on a copy of the starter content whose first stage has towers holding these
    // captives (side by side, each with a finish place per captive) and this minimum, and
    // starts the game, which starts the counting.
    void BootWithTowers(const std::vector<int>& captives, int minimum) {
        // In the test's data folder, removed with it.
        const Testing::PatchedContent copy(Storage::PathOf("content").parent_path());
        copy.Patch("arenas.json", [&](nlohmann::json& arenas) {
            nlohmann::json& stage = arenas["arenas"][0]["stages"][0];
            stage["towers"] = nlohmann::json::array();
            for (std::size_t i = 0; i < captives.size(); ++i) {
                // Towers stand 8 units apart: the first at x 18, the second at 10, with their
                // finish places 5 units to the side, at 13 and 5.
                const float x = 18.0f - 8.0f * float(i);
                nlohmann::json finish = nlohmann::json::array();
                // A tower without captives still gets one finish place, so the list is never
                // empty.
                for (int k = 0; k < std::max(1, captives[i]); ++k) {
                    finish.push_back({x - 5.0f, 0, 10.0f + 1.5f * float(k)});
                }
                stage["towers"].push_back(
                    {{"position", {x, 0, 12.1}}, {"captives", captives[i]}, {"finish", finish}});
            }
            stage["slaveFreedomMinimum"] = minimum;
        });
        ContentLoader::Result content = ContentLoader::Load(copy.dir());
        ASSERT_TRUE(content.Ok()) << (content.errors.empty() ? "" : content.errors.front());
        // Has to come before Boot, so that the scene is built from the patched stage.
        config = content.config;
        Boot();
        game->StartGame();
        statistics = container->LevelStatistics();
        ASSERT_NE(statistics, nullptr);
        // Confirms that the patched stage is the one in play, and makes the indexes passed to Fell
        // valid.
        ASSERT_EQ(container->Arena()->StageCurrent()->Towers().size(), captives.size());
    }
    void Fell(std::size_t index) {
        Tower* tower = container->Arena()->StageCurrent()->Towers()[index].Get();
        ASSERT_NE(tower, nullptr);
        // Far more damage than a tower's health, so a single hit fells it.
        tower->TakeDamage(1000000);
        ASSERT_TRUE(tower->Fallen());
    }

    // Null until BootWithTowers sets it.
    LevelStatistics* statistics = nullptr;
};

struct CompletionCase {
    const char* name;
    std::vector<int> captives;
    // Indexes into captives, in the order the towers are felled.
    std::vector<std::size_t> fallen;
    int freed;
    int towersDestroyed;
    float percent;
};

void PrintTo(const CompletionCase& c, std::ostream* out) {
    *out << c.name;
}

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LevelCompletionTest : public LevelStatisticsTest,
                            public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(LevelCompletionTest, CountsFreedCaptivesAndFallenTowersAgainstAllOfThem) {
    const CompletionCase& c = GetParam();
    BootWithTowers(c.captives, 0);
    for (std::size_t index : c.fallen) {
        Fell(index);
    }
    EXPECT_EQ(statistics->SlavesFreedom(), c.freed);
    EXPECT_EQ(statistics->TowersDestroyed(), c.towersDestroyed);
    EXPECT_FLOAT_EQ(statistics->GetPercentComplete(), c.percent);
}

// Captives and towers count alike in the percentage: with 3 and 5 captives and the second tower
// down, 5 freed plus 1 fallen out of 8 plus 2 is 60.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelCompletionTest,
    ::testing::Values(CompletionCase{"TheFiveOfThreeAndFiveFallen", {3, 5}, {1}, 5, 1, 60.0f},
                      CompletionCase{"OneTowerOfFourFallen", {4}, {0}, 4, 1, 100.0f},
                      CompletionCase{"NothingFallenYet", {3, 2}, {}, 0, 0, 0.0f},
                      CompletionCase{"EveryEmptyTowerFallen", {0, 0}, {0, 1}, 0, 2, 100.0f},
                      // Zero over zero: nothing was left undone, so every star fills.
                      CompletionCase{"AStageWithoutTowers", {}, {}, 0, 0, 100.0f}),
    NameOfCase());

TEST_F(LevelStatisticsTest, TheMinimumIsMetOnceEnoughCaptivesAreFreed) {
    BootWithTowers({3, 2}, 4);
    EXPECT_EQ(statistics->SlavesMinimumToSave(), 4);
    EXPECT_FALSE(statistics->SlavesMinimumSaved());
    Fell(0);
    EXPECT_FALSE(statistics->SlavesMinimumSaved()) << "3 of 4";
    // 3 + 2 = 5 freed, so passing the minimum of 4 counts as well as meeting it exactly.
    Fell(1);
    EXPECT_TRUE(statistics->SlavesMinimumSaved());
}

TEST_F(LevelStatisticsTest, AMinimumOfZeroIsMetBeforeAnyTowerFalls) {
    BootWithTowers({3, 2}, 0);
    EXPECT_TRUE(statistics->SlavesMinimumSaved());
}

TEST_F(LevelStatisticsTest, KillsCountEveryEnemyDeathAndASecondStartCountsNothingTwice) {
    BootWithTowers({3}, 0);
    CreatureManager* creatures = container->Creatures();
    creatures->OnEnemyDie.Invoke();
    creatures->OnEnemyDie.Invoke();
    // Gives the captive and tower counts something to lose in the second start below.
    Fell(0);
    EXPECT_EQ(statistics->EnemiesKilled(), 2);

    statistics->Initialize();
    EXPECT_EQ(statistics->EnemiesKilled(), 0);
    EXPECT_EQ(statistics->SlavesFreedom(), 0);
    EXPECT_EQ(statistics->TowersDestroyed(), 0);
    creatures->OnEnemyDie.Invoke();
    // A handler subscribed twice would make this 2.
    EXPECT_EQ(statistics->EnemiesKilled(), 1);
}

} // namespace
