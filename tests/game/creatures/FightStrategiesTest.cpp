// The fight behaviours on a small field with the real navigation mesh, physics and
// animation, and the target queries of the arena army.
#include "game/arena/ArenaFixture.h"

#include "game/arena/Cortege.h"
#include "game/army/CreatureManager.h"
#include "game/content/CreatureTemplates.h"
#include "game/creatures/AttackTarget.h"
#include "game/creatures/BackToCortege.h"
#include "game/creatures/CreatureFixture.h"
#include "game/creatures/MoveToTarget.h"
#include "platform/nav/NavMeshAgent.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Fenwold::Testing {
namespace {

// Adds the small arena's kinds to the arena fixture. The kinds must be in the config before the
// templates are built from it.
class FightStrategies : public ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        AddKinds(config);
        CreatureTemplates::Build(scene, config);
        UseSave(1);
    }

    Creature& Spawn(const char* kind, bool playerTeam, glm::vec3 at) {
        Node& node = scene.Instantiate(*scene.GetTemplate(CreatureTemplates::CreatureTemplate), at,
                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Creature& creature = *node.GetComponent<Creature>();
        // The kind's stats have to be in place before Initialize, which halves them for an enemy.
        creature.ApplyNewData(config.FindCreature(kind));
        creature.Initialize(playerTeam);
        creature.inPlayerTeam = playerTeam;
        return creature;
    }

    ConfigMaster config;
};

// `beyondRange` is added to the unit's own range to place the enemy, so a case holds for whatever
// range the kind has.
struct RangeCase {
    const char* name;
    float beyondRange;
    bool attacks;
};

class RangeEdge : public FightStrategies, public ::testing::WithParamInterface<RangeCase> {};

// The limit is inclusive. Knight's range is 3: an enemy at 3.0 is attacked, one at 3.01 is
// approached.
TEST_P(RangeEdge, ATargetAtRangeIsAttackedAndOneJustBeyondIsApproached) {
    BakeGround();
    Creature& unit = Spawn("Knight", true, {0.0f, 0.0f, 0.0f});
    Frames(1);
    const float range = unit.Range();
    // The enemy is placed from the position the unit has after its first frame, so the distance
    // between them is exactly the range plus the offset.
    Creature& enemy =
        Spawn("Brute", false, unit.node().position() + glm::vec3(0.0f, 0.0f, range + GetParam().beyondRange));
    Frames(1);
    unit.target = &enemy;
    // It starts as an approach in both cases. One Act is enough to hand over to AttackTarget when
    // the enemy is already in range, and then no path may have been planned.
    unit.ChangeStrategyTo(std::make_unique<MoveToTarget>(unit));
    Frames(1);
    EXPECT_EQ(dynamic_cast<AttackTarget*>(unit.Strategy()) != nullptr, GetParam().attacks);
    EXPECT_EQ(unit.navMeshAgent->hasPath(), !GetParam().attacks) << "only an approach plans a path";
}

INSTANTIATE_TEST_SUITE_P(Strategies, RangeEdge,
                         ::testing::Values(RangeCase{"ExactlyAtRange", 0.0f, true},
                                           RangeCase{"JustBeyond", 0.01f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NearestCase {
    const char* name;
    std::vector<glm::vec3> candidates;
    // Index of the expected candidate; none for -1.
    int nearest;
};

class NearestEnemy : public FightStrategies, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NearestEnemy, TheNearestCandidateUnderAThousandUnitsEarlierOnTies) {
    Creature& requester = Spawn("Knight", true, {0.0f, 0.0f, 0.0f});
    std::vector<Ref<AliveCreature>> candidates;
    std::vector<Creature*> made;
    // Both lists are filled in the same order, so the index in the case names the same creature in
    // each.
    for (const glm::vec3& at : GetParam().candidates) {
        made.push_back(&Spawn("Brute", false, at));
        candidates.emplace_back(made.back());
    }
    AliveCreature* found = CreatureManager::GetNearestEnemyFrom(requester, candidates);
    // A negative index is tested first, since it must not be used to look into `made`.
    if (GetParam().nearest < 0) {
        EXPECT_EQ(found, nullptr);
    } else {
        EXPECT_EQ(found, made[std::size_t(GetParam().nearest)]);
    }
}

// Distances of 9, 4 and 6 choose index 1. Three candidates at 5 choose index 0, so a later one
// must be strictly nearer to win. 1000 itself is out of reach while 999 is accepted, even behind a
// farther candidate.
INSTANTIATE_TEST_SUITE_P(
    Strategies, NearestEnemy,
    ::testing::Values(NearestCase{"NoCandidates", {}, -1},
                      NearestCase{"TheNearestOfThree", {{9, 0, 0}, {0, 0, 4}, {-6, 0, 0}}, 1},
                      NearestCase{"TheEarlierOfTwoAtOneDistance", {{0, 0, 5}, {5, 0, 0}, {0, 0, -5}}, 0},
                      NearestCase{"NeverAThousandOrFarther", {{1000, 0, 0}, {0, 0, 1200}}, -1},
                      NearestCase{"JustUnderAThousand", {{1000, 0, 0}, {999, 0, 0}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Two islands of ground that no path joins.
struct ReachCase {
    const char* name;
    // Also decides the chaser's side, so the two are opponents either way: Knight chases Brute, or
    // Brute chases Knight.
    bool targetIsEnemy;
    bool removed;
};

class Unreachable : public FightStrategies, public ::testing::WithParamInterface<ReachCase> {};

// The chaser stands on one island and its target on the other. Only a target on the enemy side
// dies, and it does so within one frame of the chase; a player unit that cannot be reached lives
// on.
TEST_P(Unreachable, AnEnemyTheMeshCannotReachIsRemovedAtOnceWithoutCoinsOtherTargetsStay) {
    NavGeometry islands;
    islands.AddPlane({20.0f, 20.0f}, glm::mat4(1.0f));
    islands.AddPlane({20.0f, 20.0f}, glm::translate(glm::mat4(1.0f), glm::vec3(40.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(navigation.Bake(islands).ok);
    const bool enemyTarget = GetParam().targetIsEnemy;
    Creature& chaser = Spawn(enemyTarget ? "Knight" : "Brute", enemyTarget, {0.0f, 0.0f, 0.0f});
    Creature& target = Spawn(enemyTarget ? "Brute" : "Knight", !enemyTarget, {40.0f, 0.0f, 0.0f});
    Frames(1);
    // Compared as a difference, so the coins the save starts with do not matter.
    const int coins = PlayerDataManager::SaveFile().coinsCount;
    int deaths = 0;
    target.OnDie.Add([&](Creature&) { ++deaths; });
    chaser.target = &target;
    chaser.ChangeStrategyTo(std::make_unique<MoveToTarget>(chaser));
    Frames(1);
    EXPECT_EQ(!target.IsAlive, GetParam().removed);
    // A removal is still a full death to listeners: OnDie is raised, and just once.
    EXPECT_EQ(deaths, GetParam().removed ? 1 : 0);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, coins) << "a removal pays nothing";
}

INSTANTIATE_TEST_SUITE_P(Strategies, Unreachable,
                         ::testing::Values(ReachCase{"EnemyCreature", true, true},
                                           ReachCase{"PlayerUnit", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FightStrategies, AnAttackerWhoseTargetLeavesRangeTurnsToFollowItButStillShootsThatFrame) {
    BakeGround();
    Creature& bowman = Spawn("Bowman", true, {0.0f, 0.0f, -20.0f});
    Creature& enemy = Spawn("Brute", false, {0.0f, 0.0f, 0.0f});
    Frames(1);
    bowman.target = &enemy;
    bowman.ChangeStrategyTo(std::make_unique<AttackTarget>(bowman));
    // Moved after AttackTarget is in place and before a frame runs, so the strategy's first Act
    // already finds the enemy too far away: Bowman's range is 100 and the enemy now stands at
    // 100.5.
    enemy.node().SetPosition(bowman.node().position() + glm::vec3(0.0f, 0.0f, bowman.Range() + 0.5f));
    // Without a ready shot beforehand, the check after the frame would not prove that one was
    // fired.
    ASSERT_TRUE(bowman.canAttack());
    // A single frame has to show the turn, the shot and the change to MoveToTarget.
    Frames(1);
    EXPECT_NE(dynamic_cast<MoveToTarget*>(bowman.Strategy()), nullptr);
    EXPECT_FALSE(bowman.canAttack()) << "the frame's shot still went";
    EXPECT_GT(glm::dot(bowman.node().forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.99f) << "it faces the target";
}

TEST_F(FightStrategies, AUnitGoingBackFollowsTheCortegeAndBoardsWithinItsRange) {
    BakeGround();
    Node& vehicle = scene.CreateRoot("Cortege");
    Cortege& cortege = vehicle.AddComponent<Cortege>();
    vehicle.SetPosition({10.0f, 0.0f, 0.0f});
    Creature& unit = Spawn("Knight", true, {-10.0f, 0.0f, 0.0f});
    Frames(1);
    // Boarding removes the unit, so the wait below watches this Ref and `unit` is not used once it
    // reads false.
    const Ref<Creature> alive(&unit);
    int boarded = 0;
    unit.OnBackToCortege.Add([&] { ++boarded; });
    unit.ChangeStrategyTo(std::make_unique<BackToCortege>(unit, &cortege));
    Frames(1);
    EXPECT_LT(glm::distance(unit.navMeshAgent->destination(), vehicle.position()), 0.5f);
    // The destination must be renewed while under way; one set only at the start would still point
    // at the old place.
    vehicle.SetPosition({10.0f, 0.0f, 8.0f});
    Frames(1);
    EXPECT_LT(glm::distance(unit.navMeshAgent->destination(), vehicle.position()), 0.5f) << "it follows";
    // The unit has about 21.5 units to cover, from x = -10 to the vehicle at (10, 0, 8), less the
    // range of 4 at which a Knight boards. The time limit makes a unit that never arrives fail the
    // test instead of hanging it.
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 15.0));
    EXPECT_EQ(boarded, 1);
}

} // namespace
} // namespace Fenwold::Testing
