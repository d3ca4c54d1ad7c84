// The arena army on the real game scene: taps through physics, units walking the real
// navigation mesh, squads touching the real cortege.
#include "ArenaArmyFixture.h"

#include "game/arena/BoostArena.h"
#include "game/creatures/BackToCortege.h"
#include "game/creatures/MoveToTarget.h"
#include "game/creatures/TakeBoost.h"
#include "platform/core/Console.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace Fenwold::Testing {
namespace {

using ArenaArmyTest = ArenaArmyFixture;

// A null list counts as not listing, so a creature without an entry in the target map passes an
// EXPECT_FALSE on this as well.
bool Lists(const std::vector<Ref<AliveCreature>>* list, const AliveCreature* what) {
    return list &&
           std::any_of(list->begin(), list->end(), [&](const Ref<AliveCreature>& t) { return t == what; });
}

TEST_F(ArenaArmyTest, EachTapSendsOneUnitAndArmyCountCapsThePool) {
    StartLevel(5);
    ParentEnemy& squad = SpawnSquad(5, AsideOfTheRoad);
    for (int tap = 1; tap <= 5; ++tap) {
        ASSERT_TRUE(TapSquad(squad));
        EXPECT_EQ(creatures->GetPlayerCreatures().size(), std::size_t(tap)) << "one unit per tap";
        // Units out and units inside always add up to the army count in this loop: after the third
        // tap, 3 are out and 2 are left.
        EXPECT_EQ(creatures->UnitsInCortege(), 5 - tap);
    }
    // The tap still returns true although no unit is sent: the result tells that the ray hit
    // something tappable, not that a unit left.
    ASSERT_TRUE(TapSquad(squad));
    EXPECT_EQ(creatures->GetPlayerCreatures().size(), 5u) << "the sixth of five is refused";
    EXPECT_EQ(squad.FollowLoops(), 6) << "every tap still starts the squad's fight again";

    // A unit that falls frees its place, and the next tap sends one again.
    Creature& fallen = *creatures->GetPlayerCreatures().front();
    // The unit leaves the army's list inside this call, so the counts below are checked without
    // running a frame, and the reference is not used again.
    fallen.TakeDamage(Creature::InstantRemoval);
    EXPECT_EQ(creatures->GetPlayerCreatures().size(), 4u);
    EXPECT_EQ(creatures->UnitsInCortege(), 1);
    ASSERT_TRUE(TapSquad(squad));
    EXPECT_EQ(creatures->GetPlayerCreatures().size(), 5u);
    for (const Ref<Creature>& unit : creatures->GetPlayerCreatures()) {
        EXPECT_TRUE(unit->inPlayerTeam);
        EXPECT_EQ(unit->Data(), config->creatures.meleeCreaturesVisuals[0]) << "units are of the army tier";
    }
}

TEST_F(ArenaArmyTest, AUnitSentAtASquadOfThreeListsExactlyThoseThreeAndEachListsIt) {
    StartLevel();
    ParentEnemy& squad = SpawnSquad(3, AsideOfTheRoad);
    ASSERT_TRUE(TapSquad(squad));
    ASSERT_EQ(creatures->GetPlayerCreatures().size(), 1u);
    Creature& unit = *creatures->GetPlayerCreatures().front();
    const std::vector<Ref<AliveCreature>>* targets = creatures->TargetsOf(unit);
    ASSERT_NE(targets, nullptr);
    ASSERT_EQ(targets->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The cast brings the squad's Creature pointer to the base type the target list holds, so
        // both sides compare as the same kind of pointer.
        EXPECT_TRUE((*targets)[i] == static_cast<AliveCreature*>(squad.creatures[i].Get()))
            << "in squad order";
        const std::vector<Ref<AliveCreature>>* theirs = creatures->TargetsOf(*squad.creatures[i]);
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(theirs->size(), 1u);
        EXPECT_TRUE(Lists(theirs, &unit));
        EXPECT_EQ(squad.creatures[i]->FightModeCurrent(), FightMode::Creature);
    }
    // One entry for the unit and one for each of the three creatures it was sent at.
    EXPECT_EQ(creatures->TargetNode().size(), 4u);
    EXPECT_EQ(GameManager::State, GameState::ON);
    EXPECT_NE(dynamic_cast<MoveToTarget*>(unit.Strategy()), nullptr) << "the unit sets off at its targets";
    // The squad stopped walking and let its creatures go.
    EXPECT_TRUE(squad.IsFighting());
    for (const Ref<Creature>& enemy : squad.creatures) {
        EXPECT_EQ(enemy->node().parent(), nullptr);
    }
}

TEST_F(ArenaArmyTest, AUnitWhoseLastTargetDiesTurnsBackAtOnceAndBoards) {
    StartLevel();
    ParentEnemy& squad = SpawnSquad(3, AsideOfTheRoad);
    // The second squad stands 6 units from the first, so the unit has enemies close by when its
    // own targets run out. Turning back then shows that it goes by its target list and not by what
    // is near.
    ParentEnemy& other = SpawnSquad(4, AsideOfTheRoad + glm::vec3(0.0f, 0.0f, 6.0f));
    ASSERT_TRUE(TapSquad(squad));
    // Copied out of the list because the unit later leaves it. The Ref reads as null once the unit
    // is gone, which is what the wait for boarding looks for.
    const Ref<Creature> unit = creatures->GetPlayerCreatures().front();
    Frames(5);
    // Each death takes the creature out of squad.creatures at once, so index 0 names the next
    // living one. Two calls kill two different creatures and leave the third at index 0.
    squad.creatures[0]->Die();
    squad.creatures[0]->Die();
    EXPECT_EQ(dynamic_cast<BackToCortege*>(unit->Strategy()), nullptr) << "one target is left";
    Creature& last = *squad.creatures[0];
    last.Die();
    EXPECT_NE(dynamic_cast<BackToCortege*>(unit->Strategy()), nullptr)
        << "back at once, inside the death, though another squad is near";
    EXPECT_TRUE(squad.IsDie());
    EXPECT_FALSE(other.IsDie());
    // The entry has to exist before it is read as empty: TargetsOf gives null for a creature
    // without one, and an empty list for one whose targets have all died.
    ASSERT_NE(creatures->TargetsOf(*unit), nullptr);
    EXPECT_TRUE(creatures->TargetsOf(*unit)->empty()) << "its entry stays, empty";

    ASSERT_TRUE(RunUntil([&] { return !unit; }, 20.0)) << "the unit boards the cortege";
    EXPECT_TRUE(creatures->GetPlayerCreatures().empty());
    EXPECT_TRUE(creatures->TargetNode().empty()) << "a unit that boarded leaves the target map";
    EXPECT_EQ(creatures->UnitsInCortege(), 5);
}

TEST_F(ArenaArmyTest, ASquadThatReachesTheCortegeAttacksItAndDropsItForTheNearestUnitWhenTapped) {
    StartLevel();
    // On the cortege's own heading, 12 units in front, so that the two meet well inside the ten
    // seconds allowed below. A squad at AsideOfTheRoad would take longer to arrive.
    const glm::vec3 ahead = cortege->node().position() + 12.0f * cortege->node().forward();
    ParentEnemy& squad = SpawnSquad(4, ahead);
    ASSERT_TRUE(RunUntil([&] { return cortege->EnemiesFightWithMe() == 1; }, 10.0))
        << "the squad walks at it";
    EXPECT_TRUE(squad.IsFighting());
    EXPECT_EQ(GameManager::State, GameState::ON);
    for (const Ref<Creature>& enemy : squad.creatures) {
        EXPECT_TRUE(Lists(creatures->TargetsOf(*enemy), cortege));
        EXPECT_EQ(enemy->FightModeCurrent(), FightMode::Cortege);
    }
    // Waits for real damage, so the tap below interrupts an attack that is under way and not
    // merely one that has been assigned.
    ASSERT_TRUE(RunUntil([&] { return cortege->Health() < cortege->MaxHealth(); }, 10.0))
        << "the creatures hit the cortege";

    ASSERT_TRUE(TapSquad(squad));
    const Creature* unit = creatures->GetPlayerCreatures().front().Get();
    for (const Ref<Creature>& enemy : squad.creatures) {
        EXPECT_FALSE(Lists(creatures->TargetsOf(*enemy), cortege));
        EXPECT_TRUE(Lists(creatures->TargetsOf(*enemy), unit));
        EXPECT_EQ(enemy->FightModeCurrent(), FightMode::Creature);
    }
    // The lists and fight modes change inside the tap, but each creature's current target is read
    // after two more frames. Living leaves out any creature that has died by then.
    Frames(2);
    for (Creature* enemy : Living(squad)) {
        EXPECT_TRUE(enemy->target == static_cast<const AliveCreature*>(unit))
            << "the unit is their target now";
    }
}

TEST_F(ArenaArmyTest, OverkillOnOneCreatureKillsTheSquadAndEveryCreatureCountsAsAKill) {
    StartLevel();
    ParentEnemy& squad = SpawnSquad(3, AsideOfTheRoad);
    int kills = 0;
    creatures->OnEnemyDie.Add([&] { ++kills; });
    // A copy, because squad.creatures shrinks as its creatures die and the loop below still has to
    // look at all three.
    const std::vector<Ref<Creature>> members = squad.creatures;
    const int total = members[0]->Stats().health + members[1]->Stats().health + members[2]->Stats().health;
    // One more than the three healths together, dealt to the first creature alone. What it cannot
    // absorb passes on to the others, so this single call ends the whole squad.
    members[0]->TakeDamage(total + 1);
    // All inside that one hit.
    EXPECT_TRUE(squad.IsDie());
    for (const Ref<Creature>& member : members) {
        EXPECT_FALSE(member->IsAlive);
    }
    EXPECT_EQ(kills, 3);
    EXPECT_TRUE(creatures->EnemyParents().empty());
    EXPECT_TRUE(creatures->TargetNode().empty());
    EXPECT_EQ(GameManager::State, GameState::Move);
    // The dead squad's node goes 5 s later, its creatures' bodies after their dissolve.
    const Ref<ParentEnemy> gone(&squad);
    // The two waits bracket the removal: at 4.5 s the node must still be there, and at 5.5 s it
    // must be gone.
    Seconds(4.5);
    EXPECT_TRUE(gone);
    Seconds(1.0);
    EXPECT_FALSE(gone);
}

TEST_F(ArenaArmyTest, ASquadsDeathReportedAgainIsHandledOnceButFliesCoinsPerReport) {
    StartLevel();
    ParentEnemy& squad = SpawnSquad(5, AsideOfTheRoad);
    int wins = 0;
    creatures->OnFinishFightCreature.Add([&] { ++wins; });
    int reports = 0;
    // Two different events are counted: this one is the squad's own report, while wins counts what
    // the army makes of it. They part below, when a second report raises one and not the other.
    squad.OnDie.Add([&](ParentEnemy&) { ++reports; });
    const int flights = creatures->CoinFlights();
    // Die removes a creature from squad.creatures, so looping over the live list would change it
    // underfoot. The copy keeps all five in reach.
    const std::vector<Ref<Creature>> members = squad.creatures;
    for (const Ref<Creature>& member : members) {
        member->Die();
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(creatures->CoinFlights() - flights, 5) << "one flight per creature the squad was spawned with";

    // A later recomputation at zero reports the death again.
    squad.UpdateCreaturePower();
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(wins, 1) << "the army handles a squad's death once";
    // Five flights for each of the two reports. The count follows the size the squad was spawned
    // with, since no creature is left in it by now.
    EXPECT_EQ(creatures->CoinFlights() - flights, 10);
    EXPECT_TRUE(creatures->EnemyParents().empty());
}

TEST_F(ArenaArmyTest, TheLevelsEndFreezesEveryCreatureAndALateShotStillKillsCleanly) {
    StartLevel();
    ParentEnemy& squad = SpawnSquad(3, AsideOfTheRoad);
    ASSERT_TRUE(TapSquad(squad));
    ASSERT_TRUE(TapSquad(squad));
    // Half a minute of play is not needed: thirty frames let the two units and the squad get
    // going, so that the path checks at the end have movement to rule out.
    Frames(30);
    const Ref<Creature> unit = creatures->GetPlayerCreatures().front();
    int checks = 0;
    // Assigned, not added, so it replaces whatever handler was set before, and the death below
    // raises a counter instead of starting another check.
    creatures->OnCheckWinCondition = [&] { ++checks; };

    game->CheckWinOrLoseGameCondition(GameResult::Win);
    EXPECT_EQ(GameManager::State, GameState::WIN);
    EXPECT_EQ(creatures->CortegeInGame(), nullptr) << "the cortege is forgotten";
    for (const Ref<Creature>& c : creatures->GetPlayerCreatures()) {
        EXPECT_TRUE(c->isEndGame());
    }
    for (const Ref<Creature>& enemy : squad.creatures) {
        EXPECT_TRUE(enemy->isEndGame());
    }

    // A hit still lands on a unit after the end (a shot that was already in flight).
    unit->TakeDamage(Creature::InstantRemoval);
    EXPECT_FALSE(unit->IsAlive);
    Frames(3);
    EXPECT_EQ(checks, 1) << "the death handler ran to its end";
    // Two units were sent and one was shot after the end, so one remains.
    EXPECT_EQ(creatures->GetPlayerCreatures().size(), 1u);
    for (const Ref<Creature>& c : creatures->GetPlayerCreatures()) {
        EXPECT_FALSE(c->navMeshAgent->hasPath()) << "a frozen unit walks nowhere";
    }
    for (const Ref<Creature>& enemy : squad.creatures) {
        EXPECT_FALSE(enemy->navMeshAgent->hasPath());
    }
}

TEST_F(ArenaArmyTest, ATappedBoostSendsAUnitToFetchItAndARefusedOneStaysTappable) {
    StartLevel(5);
    ASSERT_EQ(arena->Boosts().size(), 2u);
    BoostArena& box = *arena->Boosts()[0];
    BoostArena& kit = *arena->Boosts()[1];
    // Casts without a layer mask, unlike TapSquad, which leaves the trigger layer out of its ray.
    const auto tap = [&](const BoostArena& boost) {
        const glm::vec3 at = boost.node().position();
        return host->physics().Tap(Ray{at + glm::vec3(0.0f, 100.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)});
    };
    ASSERT_TRUE(tap(box));
    ASSERT_EQ(creatures->GetPlayerCreatures().size(), 1u);
    const Ref<Creature> unit = creatures->GetPlayerCreatures().front();
    EXPECT_NE(dynamic_cast<TakeBoost*>(unit->Strategy()), nullptr);
    // Null here, not an empty list: a unit sent for a boost never gets an entry in the target map,
    // whereas a fighter keeps an empty one after its last target dies.
    EXPECT_EQ(creatures->TargetsOf(*unit), nullptr) << "a fetching unit has no targets";
    EXPECT_FALSE(box.Tappable());

    // The rest of the five go at a squad: none is left for the kit.
    ParentEnemy& squad = SpawnSquad(5, AsideOfTheRoad);
    // The fetching unit counts against the army of five, so four taps on the squad use up the
    // rest.
    for (int tap = 0; tap < 4; ++tap) {
        ASSERT_TRUE(TapSquad(squad));
    }
    ASSERT_EQ(creatures->GetPlayerCreatures().size(), 5u);
    ASSERT_TRUE(tap(kit));
    EXPECT_EQ(creatures->GetPlayerCreatures().size(), 5u) << "every unit is out";
    EXPECT_TRUE(kit.Tappable()) << "refused: it can be tapped again";

    // Read before the wait, so a payout that starts as soon as the unit reaches the box is still
    // counted as a gain.
    const int coins = PlayerDataManager::SaveFile().coinsCount;
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<BackToCortege*>(unit->Strategy()) != nullptr; }, 15.0))
        << "it reaches the box and turns back";
    Seconds(1.0);
    EXPECT_GT(PlayerDataManager::SaveFile().coinsCount, coins) << "the box paid out";
}

TEST_F(ArenaArmyTest, ASquadDestroyedWhileAnotherAttacksTheCortegeStillReportsAWonFight) {
    StartLevel();
    const glm::vec3 ahead = cortege->node().position() + 12.0f * cortege->node().forward();
    SpawnSquad(4, ahead);
    ParentEnemy& aside = SpawnSquad(3, AsideOfTheRoad);
    ASSERT_TRUE(RunUntil([&] { return cortege->EnemiesFightWithMe() == 1; }, 10.0));
    ASSERT_EQ(GameManager::State, GameState::ON);
    // Copied for the same reason as in the tests above: each Die shortens the squad's own list.
    const std::vector<Ref<Creature>> members = aside.creatures;
    for (const Ref<Creature>& member : members) {
        member->Die();
    }
    EXPECT_EQ(GameManager::State, GameState::Move) << "every squad's death reports a won fight";
    EXPECT_EQ(cortege->EnemiesFightWithMe(), 1u) << "the other squad fights on";
    EXPECT_EQ(creatures->EnemyParents().size(), 1u);
}

TEST_F(ArenaArmyTest, TheCortegeFallsOnlyDuringAFight) {
    StartLevel();
    // The hit is 100 above the remaining health, yet the cortege lives because the state is still
    // Move. The same cortege falls further down once a squad has brought the state to ON.
    cortege->TakeDamage(cortege->Health() + 100);
    EXPECT_TRUE(cortege->IsAlive) << "not destroyed while it drives";
    EXPECT_EQ(GameManager::State, GameState::Move);

    const glm::vec3 ahead = cortege->node().position() + 12.0f * cortege->node().forward();
    SpawnSquad(3, ahead);
    // Any change of state ends this wait, and the next line then insists that it was the fight
    // starting and not the level ending some other way.
    ASSERT_TRUE(RunUntil([&] { return GameManager::State != GameState::Move; }, 10.0));
    ASSERT_EQ(GameManager::State, GameState::ON);
    ASSERT_TRUE(RunUntil([&] { return GameManager::State == GameState::LOSE; }, 10.0))
        << "the squad's next hit destroys it";
    EXPECT_FALSE(cortege->IsAlive);
    for (const Ref<Creature>& enemy : creatures->GetPlayerCreatures()) {
        EXPECT_TRUE(enemy->isEndGame());
    }
}

struct MakeUpCase {
    // The level goes to StartLevel, which writes a save one level behind it. The fewest and most
    // are the smallest and largest squads expected among forty spawns, and both ends must turn up.
    int fakeLevelNumber;
    int fewest;
    int most;
    // Enemy tiers of entries 0 and 2 (every third creature is one tier stronger).
    int tier;
    // Both tiers are indexes into the level's enemyKinds. They are equal when the level has
    // already reached the last kind.
    int strongerTier;
};

void PrintTo(const MakeUpCase& c, std::ostream* out) {
    *out << "level " << c.fakeLevelNumber;
}

class SquadMakeUp : public ArenaArmyFixture, public ::testing::WithParamInterface<MakeUpCase> {};

TEST_P(SquadMakeUp, TheCountAndTheKindsFollowTheLevel) {
    const MakeUpCase c = GetParam();
    StartLevel(5, c.fakeLevelNumber);
    const std::vector<const CreatureData*>& kinds = arena->CurrentLevel()->enemyKinds;
    ASSERT_EQ(kinds.size(), 4u);
    // Has to exist before the first spawn, since the line looked for at the end is written while
    // squads are being made.
    Console::Capture console;
    // Starts above any expected squad size, so the first spawn replaces it.
    int fewest = 100;
    int most = 0;
    for (int i = 0; i < 40; ++i) {
        Node& point = scene->CreateRoot("Point");
        point.SetPosition(AsideOfTheRoad + glm::vec3(0.0f, 0.0f, float(i % 5)));
        // Calls the army directly because SpawnSquad reseeds the global generator to force one
        // count, and here the counts have to vary from spawn to spawn.
        ParentEnemy* squad = creatures->SpawnArenaEnemyArmy(point.AddComponent<SpawnpointEnemy>());
        ASSERT_NE(squad, nullptr);
        const int count = static_cast<int>(squad->creatures.size());
        fewest = std::min(fewest, count);
        most = std::max(most, count);
        // Asserted, not expected, because the lines below read entries 0 to 2.
        ASSERT_GE(count, 3);
        EXPECT_EQ(squad->creatures[0]->Data(), kinds[std::size_t(c.tier)]);
        EXPECT_EQ(squad->creatures[1]->Data(), kinds[std::size_t(c.tier)]);
        EXPECT_EQ(squad->creatures[2]->Data(), kinds[std::size_t(c.strongerTier)]);
        EXPECT_EQ(squad->ChilrenCreatures().size(), squad->creatures.size());
        EXPECT_EQ(squad->node().parent(), arena->ArenaNode());
    }
    EXPECT_EQ(fewest, c.fewest);
    EXPECT_EQ(most, c.most);
    EXPECT_TRUE(console.Contains("select enemy tear" + std::to_string(c.strongerTier)));
}

// Level 4 draws squads of 3 to 5 with kinds 1, 1, 2 in the first three places, and level 5 keeps
// those kinds but draws 5 to 9. With four kinds the last index is 3, which is where level 30 holds
// both tiers.
INSTANTIATE_TEST_SUITE_P(ArenaArmy, SquadMakeUp,
                         ::testing::Values(MakeUpCase{1, 3, 5, 0, 1}, MakeUpCase{4, 3, 5, 1, 2},
                                           MakeUpCase{5, 5, 9, 1, 2},
                                           // Far past the last kind: held at it.
                                           MakeUpCase{30, 5, 9, 3, 3}),
                         [](const auto& info) {
                             // Test names may hold letters and digits but no spaces, so the "level
                             // 4" that PrintTo writes could not serve here.
                             return "Level" + std::to_string(info.param.fakeLevelNumber);
                         });

} // namespace
} // namespace Fenwold::Testing
