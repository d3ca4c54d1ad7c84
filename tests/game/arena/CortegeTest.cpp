// The cortege: its look by upgrade level, health and the tutorial floor, death only during
// a fight, healing, the trigger contact that starts a cortege fight once per squad, squads
// leaving the fight, and the road's end.

#include "CortegeTestScene.h"

#include "game/arena/BezierFollower.h"
#include "game/arena/BezierFullPatth.h"
#include "game/arena/CortegeAttack.h"
#include "game/arena/CortegeAttacker.h"
#include "game/arena/Tank.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <limits>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

// For levels 0 to 8 the rows follow tank = level / 3 and armor = level % 3 − 1, so level 5 means
// tank 1 with armor 1. Level 9 would be tank 3, past the three models, so it stays on tank 2 and
// takes armor 2, which no lower row shows.
struct Look {
    int cortegeLevel;
    int tank;
    int armor; // −1: none
    bool maxValue;
};

// WithParamInterface and not TestWithParam, because CortegeTest already brings the ::testing::Test
// base and a second one would make the class ambiguous.
class CortegeLooks : public CortegeTest, public ::testing::WithParamInterface<Look> {};

// A squad as the cortege meets it: a component that implements CortegeAttacker beside a
// trigger volume, counting its fight starts.
class Squad : public ComponentOf<Squad>, public CortegeAttacker {
public:
    int fightsStarted = 0;
    void StartFight() override { ++fightsStarted; }
    // An empty list is enough: the tests count fights, and the StartAttackCortege listener below
    // ignores its second argument.
    std::vector<Ref<Creature>> SquadCreatures() const override { return {}; }
};

} // namespace

TEST_P(CortegeLooks, TheTankModelAndArmourFollowTheUpgradeLevel) {
    const Look look = GetParam();
    // The record must be loaded before Spawn, because Spawn calls Init and Init chooses the model
    // from the loaded upgrade level.
    Save(Record(look.cortegeLevel));
    Cortege& cortege = Spawn();
    ASSERT_EQ(cortege.tanks.size(), 3u);
    EXPECT_EQ(cortege.TankShown(), look.tank);
    EXPECT_EQ(cortege.ArmorShown(), look.armor);
    EXPECT_EQ(cortege.maxValue, look.maxValue);
    // Exactly one model is shown and the gun sits on it.
    int shown = 0;
    for (const Ref<Tank>& tank : cortege.tanks) {
        shown += tank->node().activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    // Indexed by the expected tank and not by TankShown(), so the checks below don't lean on the
    // value under test.
    const Tank& active = *cortege.tanks[std::size_t(look.tank)];
    EXPECT_EQ(cortege.TankAnimator(), active.GetTankAnimator());
    // Compared by pointer: the attack has to hold the nodes of the shown tank, not the matching
    // nodes of one of the two hidden ones.
    EXPECT_EQ(cortege.CortegeAttack()->_turret.Get(), active.GetBoneTurret());
    EXPECT_EQ(cortege.CortegeAttack()->_projectailSpawnpoint.Get(), active.GetPrijectailSpawnPoint());
}

INSTANTIATE_TEST_SUITE_P(LevelsZeroToNine, CortegeLooks,
                         ::testing::Values(Look{0, 0, -1, false}, Look{1, 0, 0, false}, Look{2, 0, 1, false},
                                           Look{3, 1, -1, false}, Look{4, 1, 0, false}, Look{5, 1, 1, false},
                                           Look{6, 2, -1, false}, Look{7, 2, 0, false}, Look{8, 2, 1, false},
                                           // Past the last model: the last model, the last armour.
                                           Look{9, 2, 2, true}));

TEST_F(CortegeTest, MaxValueStaysSetWhenALaterInitAsksForLess) {
    Save(Record(9));
    // Spawned as a lobby cortege, which shows that the looks are chosen there too.
    Cortege& cortege = Spawn(glm::vec3(0.0f), false);
    ASSERT_TRUE(cortege.maxValue);
    Save(Record(4));
    // The second Init on the same cortege reads level 4, which on a new one gives tank 1 with
    // armor 0. The tank does step back to 1, but the armour still follows the maxValue kept from
    // level 9.
    cortege.Init(false);
    EXPECT_TRUE(cortege.maxValue);
    EXPECT_EQ(cortege.TankShown(), 1);
    EXPECT_EQ(cortege.ArmorShown(), 2); // the last armour, as long as maxValue holds
    // Selecting a model plays the heal effect.
    EXPECT_TRUE(cortege.healParticle->isPlaying());
}

TEST_F(CortegeTest, ArenaHealthComesFromTheUpgradeCountAndTheLobbyKeepsNone) {
    PlayerData record = Record();
    record.cortegeHealth = 7;
    Save(record);
    Cortege& arena = Spawn();
    // The fixture sets a base of 100 and a step of 10, so seven upgrades give 170.
    EXPECT_EQ(arena.Health(), 100 + 10 * 7);
    EXPECT_EQ(arena.MaxHealth(), 170);
    Cortege& lobby = Spawn({50, 0, 0}, false);
    // Init(false) leaves the health field at 0, while CountHP still works out 170 from the same
    // record. Code that shows lobby health has to ask CountHP.
    EXPECT_EQ(lobby.Health(), 0);
    EXPECT_EQ(lobby.CountHP(), 170);
}

TEST_F(CortegeTest, InTheTutorialNoNumberOfHitsTakesHealthBelowTheFloor) {
    Save(Record(0, /*tutorialPassed=*/false));
    // The state in which a cortege can die, so it is the floor that keeps this one alive and not
    // the lack of a fight.
    GameManagerStatics::State = GameState::ON;
    Cortege& cortege = Spawn();
    ASSERT_TRUE(cortege.IsTutorialMode());
    int hits = 0;
    cortege.OnTakeDamage.Add([&] { ++hits; });
    for (int damage : {20, 20, 20, 500, 1, 100000}) {
        cortege.TakeDamage(damage);
        // Checked after each hit: 100 → 80, then 60 is raised to 67, where it stays. A check at
        // the end alone would miss a dip in between.
        EXPECT_GE(cortege.Health(), 67);
    }
    EXPECT_EQ(cortege.Health(), 67);
    EXPECT_TRUE(cortege.IsAlive);
    // OnTakeDamage fires for hits the floor absorbs entirely as well, so listeners can't take it
    // as proof that health fell.
    EXPECT_EQ(hits, 6);
}

TEST_F(CortegeTest, ItDiesOnlyDuringAFightWhateverItsHealth) {
    Save(Record());
    Cortege& cortege = Spawn();
    std::vector<GameResult> results;
    cortege.Result.Add([&](GameResult r) { results.push_back(r); });
    cortege.TakeDamage(70); // 100 → 30

    GameManagerStatics::State = GameState::Move;
    cortege.TakeDamage(50);
    // Outside a fight health isn't held at zero: 30 − 50 = −20.
    EXPECT_EQ(cortege.Health(), -20);
    EXPECT_TRUE(cortege.IsAlive);
    EXPECT_TRUE(results.empty());
    for (GameState state : {GameState::READY_TO_PLAY, GameState::WIN, GameState::LOSE}) {
        GameManagerStatics::State = state;
        // Die is called directly with health at −20, so only the game state can be what refuses
        // it.
        cortege.Die();
        EXPECT_TRUE(cortege.IsAlive);
    }

    GameManagerStatics::State = GameState::ON;
    // Even the smallest hit is now fatal: −20 − 1 = −21.
    cortege.TakeDamage(1);
    EXPECT_FALSE(cortege.IsAlive);
    EXPECT_FALSE(cortege.node().activeSelf());
    // Comparing the whole list proves both the value and that Lose was reported once.
    EXPECT_EQ(results, std::vector<GameResult>{GameResult::Lose});
    // Dead: further hits and deaths do nothing.
    cortege.TakeDamage(10);
    cortege.Die();
    // Still −21 and not −31: a dead cortege doesn't subtract damage.
    EXPECT_EQ(cortege.Health(), -21);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(CortegeTest, HugeUpgradeCountsGiveTheLargestFiguresNeverWrappedOnes) {
    constexpr int most = std::numeric_limits<int>::max();
    PlayerData record = Record();
    // 100 + 10 × the largest int doesn't fit an int, so the health and damage sums have to
    // saturate; wrapped, they could come out negative.
    record.cortegeHealth = most;
    record.cortegeLevel = most;
    record.cortegePower = most;
    Save(record);
    GameManagerStatics::State = GameState::ON;
    Cortege& cortege = Spawn();
    EXPECT_EQ(cortege.MaxHealth(), most);
    EXPECT_EQ(cortege.Health(), most);
    // The level is limited to the last model before it is used, or the index into the three tanks
    // would run far out of range.
    EXPECT_EQ(cortege.TankShown(), 2);
    EXPECT_TRUE(cortege.maxValue);
    EXPECT_EQ(cortege.CortegeAttack()->Damage(), most);
    // Healing at the top of the range and a negative hit stay at the cap.
    cortege.Heal();
    EXPECT_EQ(cortege.Health(), most);
    // The hardest negative hit: neither −min nor most − min fits an int, so the subtraction can't
    // be done in plain int arithmetic.
    cortege.TakeDamage(std::numeric_limits<int>::min());
    EXPECT_EQ(cortege.Health(), most);
    // Takes health to exactly 0, which already counts as dead while the state is ON.
    cortege.TakeDamage(most);
    EXPECT_EQ(cortege.Health(), 0);
    EXPECT_FALSE(cortege.IsAlive);
}

TEST_F(CortegeTest, HealingMultipliesByOneAndAHalfWithinZeroAndTheCap) {
    Save(Record());
    Cortege& cortege = Spawn();
    struct Case {
        int damage;
        int healed;
    } cases[] = {{60, 60}, {20, 100}, {110, 0}};
    for (const Case& c : cases) {
        cortege.Heal();
        // One heal isn't enough after the first row: 60 → 90, then 135 cut to 100.
        cortege.Heal(); // back to full
        cortege.TakeDamage(c.damage);
        cortege.Heal();
        EXPECT_EQ(cortege.Health(), c.healed) << "after " << c.damage;
    }
}

TEST_F(CortegeTest, ASquadTouchingItStartsOneFightAndNoneAfterTheGameEnded) {
    Save(Record());
    Cortege& cortege = Spawn();
    int attacks = 0;
    cortege.StartAttackCortege.Add([&](Cortege& who, const std::vector<Ref<Creature>>&) {
        EXPECT_EQ(&who, &cortege);
        ++attacks;
    });
    auto makeSquad = [&](const char* name, glm::vec3 at) -> Squad& {
        Node& node = scene.CreateRoot(name);
        node.SetPosition(at);
        // The squad's volume is a trigger, so the cortege meets it without the two bodies pushing
        // each other.
        node.AddComponent<BoxCollider>(glm::vec3(2.0f)).SetTrigger(true);
        return node.AddComponent<Squad>();
    };
    Squad& squad = makeSquad("Squad", {0, 1, 10});
    Node& rock = scene.CreateRoot("Rock"); // anything else is ignored
    rock.AddComponent<BoxCollider>(glm::vec3(1.0f));
    rock.SetPosition({0, 1, 0});
    Frames(1);
    EXPECT_EQ(attacks, 0);

    // In, out and in again: one fight.
    for (float z : {0.0f, 20.0f, 0.0f}) {
        squad.node().SetPosition({0, 1, z});
        // Contacts are reported by the physics step, so each move needs its own frame; without it
        // the three positions would merge into one.
        Frames(1);
    }
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(squad.fightsStarted, 1);
    // The squad is still counted once: coming back into contact doesn't add it again.
    EXPECT_EQ(cortege.EnemiesFightWithMe(), 1u);

    GameManagerStatics::IsEndGame = true;
    // Placed already touching the cortege, so only IsEndGame can keep this fight from starting.
    Squad& late = makeSquad("Late", {0, 1, 0});
    Frames(1);
    EXPECT_EQ(late.fightsStarted, 0);
    EXPECT_EQ(attacks, 1);
}

TEST_F(CortegeTest, TheFightEndsWhenTheLastAttackingSquadIsDestroyed) {
    Save(Record());
    Cortege& cortege = Spawn();
    std::vector<Squad*> squads;
    for (const char* name : {"A", "B"}) {
        Node& node = scene.CreateRoot(name);
        node.AddComponent<BoxCollider>(glm::vec3(2.0f)).SetTrigger(true);
        node.SetPosition({0, 1, 0});
        squads.push_back(&node.AddComponent<Squad>());
    }
    Frames(2); // the animator takes up its state
    Animator& tank = *cortege.TankAnimator();
    ASSERT_EQ(cortege.EnemiesFightWithMe(), 2u);

    cortege.EnemyDestroyed(Ref<Component>(squads[0]));
    // If the repeat were counted, the number would reach 0 and MOVE would be set while squad B is
    // still fighting.
    cortege.EnemyDestroyed(Ref<Component>(squads[0])); // unknown now: ignored
    EXPECT_FALSE(tank.IsTriggerSet("MOVE"));
    cortege.EnemyDestroyed(Ref<Component>(squads[1]));
    EXPECT_TRUE(tank.IsTriggerSet("MOVE"));
    EXPECT_EQ(cortege.EnemiesFightWithMe(), 0u);
}

TEST_F(CortegeTest, TheRoadsEndWinsWhateverTheHealthAndStopsTheBody) {
    Save(Record());
    Cortege& cortege = Spawn();
    // 100 − 500 = −400, so the win below can't depend on health.
    cortege.TakeDamage(500); // state READY_TO_PLAY: it stays alive below zero
    std::vector<GameResult> results;
    cortege.Result.Add([&](GameResult r) { results.push_back(r); });
    std::vector<glm::vec3> positions;
    cortege.OnUpdatePosition.Add([&](glm::vec3 p) { positions.push_back(p); });

    Node& roadNode = scene.CreateRoot("Road");
    // With the inner control points at one and two thirds the curve is a straight line run evenly:
    // halfway through its parameter it is at (0, 0, 3).
    const glm::vec3 a(0, 0, 0), b(0, 0, 6);
    BezierFullPatth& road =
        BezierFullPatth::Build(roadNode, {{a, a + (b - a) / 3.0f, a + 2.0f * (b - a) / 3.0f, b}});
    cortege.StartMove(road.Paths());
    EXPECT_TRUE(cortege.TankAnimator()->IsTriggerSet("MOVE"));
    // 200 steps of 0.02 s are four seconds, enough for the six units. Win must still appear once,
    // however many frames follow the arrival.
    Frames(200);
    EXPECT_EQ(results, std::vector<GameResult>{GameResult::Win});
    EXPECT_TRUE(cortege._rigidbody->isKinematic());
    EXPECT_TRUE(cortege.node().activeSelf());
    // One position report per fixed step, where the cortege was.
    ASSERT_EQ(positions.size(), 200u);
    // The report is made after the step's movement, so the last one equals the final position.
    EXPECT_EQ(positions.back(), cortege.node().position());
}

TEST_F(CortegeTest, EveryInitSubscribesTheRoadsEndOnceMore) {
    Save(Record());
    Cortege& cortege = Spawn();
    // Spawn has already called Init once, so this adds the second subscription.
    cortege.Init(true);
    int wins = 0;
    cortege.Result.Add([&](GameResult r) { wins += r == GameResult::Win ? 1 : 0; });
    // An empty list of paths is a road already at its end: both wins arrive inside this call, with
    // no frame run.
    cortege.StartMove({});
    EXPECT_EQ(wins, 2);
}
