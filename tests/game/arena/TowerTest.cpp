/*
 * Follows a tower from its starting health through taps, cooldown and hits to its fall, and its
 * captives from waiting to running free. A tap and a hit are separate steps here: the tap raises
 * an event and starts the cooldown, while the tests deal the damage themselves through TakeDamage.
 * Record writes what the tower reports into one shared list, so comparing that list checks the
 * order of events as well as their content. UseSave has to come before MakeTower because health
 * depends on the level, and SpawnSlaves must follow before a captive can run.
 */
#include "game/arena/ArenaFixture.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace Fenwold::Testing {
namespace {

class TowerTest : public ArenaFixture {
protected:
    // Records the tower's events in the order they come, with the captives' state at
    // each moment.
    void Record(Tower& tower) {
        tower.OnTapMe.Add([this] { events.push_back("tap"); });
        tower.OnTakeDamage.Add([this] { events.push_back("damage"); });
        tower.OnDie.Add([this, &tower] { events.push_back("die" + Running(tower)); });
        tower.OnSlavesFreedom.Add([this, &tower](int count) {
            events.push_back("freed " + std::to_string(count) + Running(tower));
        });
    }
    // Gives a suffix as soon as one captive runs and nothing otherwise. An event recorded as plain
    // "die" therefore proves that no captive had started by then.
    static std::string Running(const Tower& tower) {
        for (const Ref<Slave>& slave : tower.SlavesInTower()) {
            if (slave && slave->running()) {
                return " (captives running)";
            }
        }
        return "";
    }

    std::vector<std::string> events;
};

struct HealthCase {
    int fakeLevelNumber;
    int health;
};

class TowerHealthTest : public TowerTest, public ::testing::WithParamInterface<HealthCase> {};

// Health is 50 + 20 * (level - 1): level 11 gives 50 + 200 = 250. For the last case the same sum
// is far beyond an int, and the result is held at the largest value.
TEST_P(TowerHealthTest, HealthGrowsTwentyPerDisplayedLevel) {
    UseSave(GetParam().fakeLevelNumber);
    EXPECT_EQ(MakeTower({0, 0, 0}, 0, {}).Health(), GetParam().health);
}

INSTANTIATE_TEST_SUITE_P(Tower, TowerHealthTest,
                         ::testing::Values(HealthCase{1, 50}, HealthCase{2, 70}, HealthCase{11, 250},
                                           // A huge level number makes the strongest tower, never a
                                           // wrapped one that stands fallen.
                                           HealthCase{2147483647, 2147483647}));

struct TowerStateCase {
    const char* name;
    GameState state;
    bool taken;
};

class TowerStateTest : public TowerTest, public ::testing::WithParamInterface<TowerStateCase> {};

// The gun answers only while the level runs: a tower shot down during the intro would free
// captives the level does not count, and nothing takes a tap once the level has ended.
TEST_P(TowerStateTest, ATowerTakesTapsOnlyWhileTheLevelRuns) {
    UseSave(1);
    Tower& tower = MakeTower({5, 0, 5}, 0, {});
    Record(tower);
    GameManagerStatics::State = GetParam().state;
    // The ray meets the tower in every state, so TapAt succeeds even when the tap is ignored. The
    // tower itself decides by the game state.
    ASSERT_TRUE(TapAt({5, 0, 5}));
    EXPECT_EQ(events, GetParam().taken ? std::vector<std::string>{"tap"} : std::vector<std::string>{});
    // An ignored tap starts no cooldown.
    EXPECT_EQ(tower.ReadyToTakeDamage(), !GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Tower, TowerStateTest,
                         ::testing::Values(TowerStateCase{"Intro", GameState::READY_TO_PLAY, false},
                                           TowerStateCase{"Driving", GameState::Move, true},
                                           TowerStateCase{"Fighting", GameState::ON, true},
                                           TowerStateCase{"Won", GameState::WIN, false},
                                           TowerStateCase{"Lost", GameState::LOSE, false}),
                         [](const ::testing::TestParamInfo<TowerStateCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TowerTest, ATapDuringTheCooldownIsIgnoredUntilAboutTwoHundredFixedStepsPassed) {
    UseSave(1);
    Tower& tower = MakeTower({5, 0, 5}, 0, {});
    Record(tower);
    ASSERT_TRUE(TapAt({5, 0, 5}));
    EXPECT_FALSE(tower.ReadyToTakeDamage());
    Frames(1);
    EXPECT_TRUE(TapAt({5, 0, 5})); // delivered, and ignored by the tower
    EXPECT_EQ(events, std::vector<std::string>{"tap"});

    int steps = 1;
    // The count starts at 1 for the frame already run above. The limit of 400 lets a cooldown that
    // does not end fail the check below instead of hanging the test.
    while (!tower.ReadyToTakeDamage() && steps < 400) {
        Frames(1);
        ++steps;
    }
    EXPECT_NEAR(steps, 200, 2);
    TapAt({5, 0, 5});
    EXPECT_EQ(events, (std::vector<std::string>{"tap", "tap"}));
}

TEST_F(TowerTest, AHitDuringTheCooldownMakesTheTowerTappableAtOnce) {
    UseSave(1);
    Tower& tower = MakeTower({0, 0, 0}, 0, {});
    Record(tower);
    TapAt({0, 0, 0});
    Frames(10);
    tower.TakeDamage(10);
    EXPECT_TRUE(tower.ReadyToTakeDamage());
    TapAt({0, 0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"tap", "damage", "tap"}));
    // The cooldown started by the first tap was stopped: only the second one runs.
    Frames(195);
    // By now 205 steps have passed since the first tap but 195 since the second. Had the first
    // cooldown gone on, it would have ended at about 200 and made the tower ready.
    EXPECT_FALSE(tower.ReadyToTakeDamage());
}

TEST_F(TowerTest, FallsOnTheThirdTwentyDamageHitAndReleasesItsCaptivesInOrder) {
    UseSave(1);
    BakeGround();
    Tower& tower = MakeTower({0, 0, 0}, 2, {{10, 0, 0}, {-10, 0, 0}});
    tower.SpawnSlaves();
    ASSERT_EQ(tower.SlavesInTower().size(), 2u);
    Record(tower);

    tower.TakeDamage(20);
    tower.TakeDamage(20);
    // 50 - 20 - 20 = 10, so a third hit of 20 brings it down.
    EXPECT_EQ(tower.Health(), 10);
    EXPECT_FALSE(tower.Fallen());
    Frames(1);
    EXPECT_TRUE(tower._animator->IsName("TAKEDAMAGE"));

    tower.TakeDamage(20);
    EXPECT_TRUE(tower.Fallen());
    // Neither "die" nor "freed 2" carries the suffix: both events are raised before the captives
    // set off, yet they are running when TakeDamage returns.
    EXPECT_EQ(events, (std::vector<std::string>{"damage", "damage", "damage", "die", "freed 2"}));
    EXPECT_FALSE(tower._collider->enabled());
    for (const Ref<Slave>& slave : tower.SlavesInTower()) {
        EXPECT_TRUE(slave->running());
    }
    EXPECT_EQ(tower.SlavesInTower()[0]->targetPosition(), glm::vec3(10, 0, 0));
    EXPECT_EQ(tower.SlavesInTower()[1]->targetPosition(), glm::vec3(-10, 0, 0));
    Frames(2);
    EXPECT_TRUE(tower._animator->IsName("DESTROY"));

    // Fallen for good: no taps reach it, later hits change nothing.
    EXPECT_FALSE(TapAt({0, 0, 0}));
    tower.TakeDamage(20);
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(TowerTest, ATowerWithoutCaptivesFallsAndReportsNoneFreed) {
    UseSave(1);
    Tower& tower = MakeTower({0, 0, 0}, 0, {});
    tower.SpawnSlaves();
    Record(tower);
    // Exactly the starting health: reaching zero is enough to fall.
    tower.TakeDamage(50);
    EXPECT_EQ(events, (std::vector<std::string>{"damage", "die", "freed 0"}));
}

TEST_F(TowerTest, CaptivesWaitInsideTheirPlacesUntilTheTowerFalls) {
    UseSave(1);
    BakeGround();
    Tower& tower = MakeTower({3, 0, 3}, 3, {{15, 0, 3}, {15, 0, 6}, {15, 0, 9}});
    tower.SpawnSlaves();
    ASSERT_EQ(tower.SlavesInTower().size(), 3u);
    Frames(50);
    for (int i = 0; i < 3; ++i) {
        const Slave& slave = *tower.SlavesInTower()[std::size_t(i)];
        EXPECT_EQ(slave.node().parent(), tower._slavesTransform[std::size_t(i)].Get()) << i;
        EXPECT_LT(glm::distance(slave.node().position(), tower._slavesTransform[std::size_t(i)]->position()),
                  1e-4f);
        EXPECT_FALSE(slave.running());
    }
    // One hit of 100 against 50 health is enough. The nearest place is 12 units from the tower,
    // well beyond the cheering distance, so each captive has to run.
    tower.TakeDamage(100);
    // Each runs to its own place and cheers within five units of it.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const Ref<Slave>& slave : tower.SlavesInTower()) {
                if (!slave->cheering()) {
                    return false;
                }
            }
            return true;
        },
        20.0));
    for (const Ref<Slave>& slave : tower.SlavesInTower()) {
        EXPECT_LE(glm::distance(slave->node().position(), slave->targetPosition()),
                  Slave::ArrivalDistance + 0.2f);
    }
}

} // namespace
} // namespace Fenwold::Testing
