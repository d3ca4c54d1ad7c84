// Squads on a small field with real physics, navigation and animation: the shipped squad
// template, creatures of the small arena's kinds joined as the arena army joins them.
#include "ArenaFixture.h"

#include "game/arena/Cortege.h"
#include "game/arena/InputHandler.h"
#include "game/arena/ParentEnemy.h"
#include "game/arena/ParentPlayer.h"
#include "game/content/CreatureTemplates.h"
#include "game/content/SquadTemplates.h"
#include "game/creatures/CreatureFixture.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace Fenwold::Testing {
namespace {

// Offers three ways to get a squad: MakeSquad gives one without creatures, Join adds one creature
// at a time, and SquadOf joins several and brings the marker up to date. Tests that need to see a
// half-built squad stop at the first two.
class SquadTest : public ArenaFixture {
protected:
    // The base SetUp comes first because the builds below work on its scene. config must hold the
    // kinds before it is handed to CreatureTemplates::Build.
    void SetUp() override {
        ArenaFixture::SetUp();
        AddKinds(config);
        CreatureTemplates::Build(scene, config);
        SquadTemplates::Build(scene, SquadData{});
        BakeGround();
        UseSave(1);
    }

    ParentEnemy& MakeSquad(glm::vec3 at = glm::vec3(0.0f)) {
        Node& node = scene.Instantiate(*scene.GetTemplate(SquadTemplates::EnemySquadTemplate), at,
                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return *node.GetComponent<ParentEnemy>();
    }

    // An enemy of `kind` joined to the squad as creature k, as the arena army does it.
    Creature& Join(ParentEnemy& squad, const char* kind, int k) {
        Node& node = scene.Instantiate(*scene.GetTemplate(CreatureTemplates::CreatureTemplate),
                                       glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Creature& creature = *node.GetComponent<Creature>();
        creature.ApplyNewData(config.FindCreature(kind));
        // The creature is placed by hand and then carried by its parent, so its own agent must not
        // steer it meanwhile.
        creature.navMeshAgent->SetEnabled(false);
        // A null cortege leaves the squad with nothing to walk towards. A test that wants it to
        // walk calls Initialize again with a real one.
        squad.Initialize(creature, k, nullptr, nullptr);
        Node* slot = nullptr;
        // Asked after Initialize, which has already marked a slot for creature 0: that creature
        // therefore gets slot 1 here and not slot 0. slot stays null when all are taken.
        squad.GetFreePosition(creature, slot);
        squad.AddCreature(creature);
        // With no slot left the creature stands on the squad's own position, so a squad can hold
        // more creatures than it has slots.
        node.SetPosition(slot ? slot->position() : squad.node().position());
        node.SetParent(&squad.node(), true);
        creature.Initialize(false);
        return creature;
    }

    ParentEnemy& SquadOf(int count, const char* kind = "Brute") {
        ParentEnemy& squad = MakeSquad();
        for (int k = 0; k < count; ++k) {
            Join(squad, kind, k);
        }
        glm::vec3 centre;
        // The centre is not used here. The call is made because it also moves the marker over the
        // creatures that have just joined.
        squad.UpdateCenter(centre);
        return squad;
    }

    ConfigMaster config;
};

struct SizeCase {
    int count;
    float weight;
    float radius;
};

class SquadSizeTest : public SquadTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SquadSizeTest, MarkerContactVolumeAndAgentFollowTheCreatureCount) {
    const SizeCase c = GetParam();
    ParentEnemy& squad = SquadOf(c.count);
    EXPECT_FLOAT_EQ(squad._redZone->GetBlendShapeWeight(0), c.weight);
    // For five creatures the radius is 6.4, so the capsule gets 1.2 * 6.4 = 7.68 while the agent
    // below stays at 6.4.
    EXPECT_FLOAT_EQ(squad._capsuleCollider->radius(), 1.2f * c.radius);
    EXPECT_FLOAT_EQ(squad.GetNavMeshAgent()->radius(), c.radius)
        << "the agent takes the radius without the factor";
}

// Weight and radius grow together from 1 to 15 creatures and then drop: 16 creatures get a radius
// of 4.5, less than the 6.4 of five. A lookup that held on to its last row would give 10.7 and
// fail. The test names come from count, so no two cases may share one.
INSTANTIATE_TEST_SUITE_P(Squads, SquadSizeTest,
                         ::testing::Values(SizeCase{1, 0.0f, 3.75f}, SizeCase{5, 24.0f, 6.4f},
                                           SizeCase{9, 56.0f, 8.3f}, SizeCase{15, 100.0f, 10.7f},
                                           // Past the table: not its last row.
                                           SizeCase{16, 0.113f, 4.5f}),
                         [](const auto& info) { return std::to_string(info.param.count) + "Creatures"; });

TEST_F(SquadTest, TheCentreIsTheMiddleOfTheCreaturesExtentAtTheSquadsHeight) {
    ParentEnemy& squad = MakeSquad({0.0f, 0.7f, 0.0f});
    glm::vec3 centre{9.0f};
    squad.FindCenter(centre);
    EXPECT_EQ(centre, glm::vec3(0.0f)) << "no creatures";
    Creature& a = Join(squad, "Brute", 0);
    Creature& b = Join(squad, "Brute", 1);
    a.node().SetPosition({-2.0f, 0.0f, 1.0f});
    b.node().SetPosition({6.0f, 0.3f, 3.0f});
    squad.FindCenter(centre);
    // The extent runs from -2 to 6 in x and from 1 to 3 in z, so its middle is 2 in both. The
    // height 0.7 is the squad's own; the creatures stand at 0 and 0.3.
    EXPECT_EQ(centre, glm::vec3(2.0f, 0.7f, 2.0f));
    // UpdateCenter takes the last creature's height, and moves the marker there.
    squad.UpdateCenter(centre);
    EXPECT_FLOAT_EQ(centre.y, 0.3f);
    EXPECT_FLOAT_EQ(squad._redZone->node().position().x, 2.0f);
    EXPECT_FLOAT_EQ(squad._redZone->node().position().z, 2.0f);
}

TEST_F(SquadTest, AFreeSlotIsTheFirstWithoutAnOccupier) {
    ParentEnemy& squad = MakeSquad();
    Creature& first = Join(squad, "Brute", 0);
    // Creature 0 marked slot 0 and then took slot 1: creature k stands on slot k + 1.
    EXPECT_EQ(squad.CreaturePositions()[0].CreatureOccupier(), &first);
    EXPECT_EQ(squad.CreaturePositions()[1].CreatureOccupier(), &first);
    squad._creaturePositions[1].DisoccupyPosition();
    Node* slot = nullptr;
    // Index 5 keeps the creature's number from explaining the outcome: slot 1 is chosen because it
    // is the first free one, not because of k.
    Creature& next = Join(squad, "Brute", 5);
    EXPECT_EQ(squad.CreaturePositions()[1].CreatureOccupier(), &next) << "[taken, free, free]: the second";
    EXPECT_LT(glm::distance(next.node().position(), squad.CreaturePositions()[1].Transform()->position()),
              1e-4f);
    // With every slot taken the search has to fail and leave slot null, which is what Join relies
    // on for its fallback.
    for (CreaturePosition& position : squad._creaturePositions) {
        position.OccupyPosition(Ref<Creature>(&first));
    }
    EXPECT_FALSE(squad.GetFreePosition(next, slot));
    EXPECT_EQ(slot, nullptr);
}

TEST_F(SquadTest, OverkillOnOneCreatureKillsTheSquadAndEveryLaterRecomputationReportsAgain) {
    ParentEnemy& squad = SquadOf(2);
    int deaths = 0;
    // The value -1 stands for no report yet, so powerAtDeath can equal the expected sum only if
    // OnUpdatePower was raised before OnDie.
    int lastPower = -1;
    int powerAtDeath = -1;
    squad.OnUpdatePower.Add([&](int power) { lastPower = power; });
    squad.OnDie.Add([&](ParentEnemy&) {
        ++deaths;
        powerAtDeath = lastPower;
    });
    Creature& hit = *squad.creatures[0];
    Creature& spared = *squad.creatures[1];
    const int health = hit.Stats().health;
    ASSERT_EQ(spared.Stats().health, health);
    // Two of 50: a hit of 125 leaves -75 + 50, which is clamped to 0.
    hit.TakeDamage(2 * health + health / 2);
    EXPECT_EQ(deaths, 1) << "the summed health went below zero";
    EXPECT_TRUE(squad.IsDie());
    EXPECT_TRUE(spared.IsAlive) << "the squad itself kills no one";
    EXPECT_EQ(powerAtDeath, hit.Stats().damage + spared.Stats().damage) << "health counted as 0";
    EXPECT_FALSE(squad._capsuleCollider->enabled()) << "no more taps or contacts";
    // The hit creature's death reset its health to 0: the sum is positive again, no report.
    squad.UpdateCreaturePower();
    EXPECT_EQ(deaths, 1);
    // Every later recomputation at zero reports again, unguarded.
    spared.Die();
    EXPECT_EQ(deaths, 2);
    squad.UpdateCreaturePower();
    EXPECT_EQ(deaths, 3);
}

TEST_F(SquadTest, EveryTapRaisesOnTapMeAndStartsOneMoreFollowLoop) {
    ParentEnemy& squad = SquadOf(3);
    int taps = 0;
    squad.OnTapMe.Add([&](ParentEnemy&) { ++taps; });
    Frames(1);
    // The tap still hits the collider, so TapAt returns true; it is the squad that ignores it in
    // this state.
    GameManagerStatics::State = GameState::WIN;
    ASSERT_TRUE(TapAt(squad.node().position()));
    EXPECT_EQ(taps, 0) << "no tap once the level has ended";
    GameManagerStatics::State = GameState::Move;
    const std::vector<glm::vec3> before = {squad.creatures[0]->node().position(),
                                           squad.creatures[1]->node().position(),
                                           squad.creatures[2]->node().position()};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(TapAt(squad.node().position()));
    }
    EXPECT_EQ(taps, 3);
    EXPECT_EQ(squad.FollowLoops(), 3);
    EXPECT_TRUE(squad.IsFighting());
    EXPECT_FALSE(squad.GetNavMeshAgent()->enabled());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(squad.creatures[i]->node().parent(), nullptr) << "released to the scene's root";
        EXPECT_LT(glm::distance(squad.creatures[i]->node().position(), before[i]), 1e-4f)
            << "where they stood";
    }
    // Three loops each move the node up to 0.5 per fixed step toward the centre.
    squad.creatures[0]->node().SetPosition({10.0f, 0.0f, 0.0f});
    squad.creatures[1]->node().SetPosition({10.0f, 0.0f, 0.0f});
    squad.creatures[2]->node().SetPosition({10.0f, 0.0f, 0.0f});
    const float x = squad.node().position().x;
    Frames(1);
    // With all three creatures at x = 10 the centre is too far away for a loop to arrive within
    // the step, so each moves its full share: 3 * 0.5 = 1.5. Being released, the creatures do not
    // move along with the squad's node.
    EXPECT_NEAR(squad.node().position().x - x, 1.5f, 1e-4f);
}

TEST_F(SquadTest, AWalkingSquadHeadsForTheCortegeAndKeepsItsCreaturesMoving) {
    ParentEnemy& squad = MakeSquad({10.0f, 0.0f, 10.0f});
    Node& target = scene.CreateRoot("Cortege");
    target.SetPosition({-10.0f, 0.0f, -10.0f});
    Cortege& cortege = target.AddComponent<Cortege>();
    for (int k = 0; k < 3; ++k) {
        Creature& c = Join(squad, "Brute", k);
        // Join has set this creature up with no cortege; the second call with the same index gives
        // the squad its goal.
        squad.Initialize(c, k, &cortege, nullptr);
    }
    // The two are 20 units apart on both axes, about 28.3 in all, so a hundred fixed steps must
    // bring the distance below about 25.3.
    const float start = glm::distance(squad.node().position(), target.position());
    Frames(100);
    EXPECT_LT(glm::distance(squad.node().position(), target.position()), start - 3.0f) << "it walks the mesh";
    for (const Ref<Creature>& c : squad.creatures) {
        EXPECT_TRUE(c->Anim()->IsName("MOVE"));
        EXPECT_EQ(c->node().parent(), &squad.node()) << "carried along";
    }
}

TEST_F(SquadTest, ADestroyedSquadTakesItsCreaturesWithIt) {
    ParentEnemy& squad = SquadOf(3);
    std::vector<Ref<Creature>> members = squad.creatures;
    int deaths = 0;
    for (const Ref<Creature>& c : members) {
        c->OnDie.Add([&](Creature&) { ++deaths; });
    }
    // The fight releases the creatures from the squad's node, so they are no longer its children
    // when it is destroyed. Their deaths have to come from the squad itself.
    squad.StartFight();
    scene.Destroy(&squad.node());
    Frames(1);
    EXPECT_EQ(deaths, 3);
    for (const Ref<Creature>& c : members) {
        EXPECT_FALSE(c->IsAlive);
    }
}

// A player squad: the joystick reader and the squad it steers.
TEST_F(SquadTest, APlayerSquadMovesByVelocityUnlessFightingAndTheJoystickStopsOnce) {
    Node& root = scene.CreateRoot("PlayerSquad");
    ParentPlayer& squad = root.AddComponent<ParentPlayer>();
    squad._rigidbody = &root.AddComponent<Rigidbody>(BodySettings{.isKinematic = false, .useGravity = false});
    squad._speed = 4.0f;
    InputHandler& input = root.AddComponent<InputHandler>();
    int stops = 0;
    input.Stop.Add([&] { ++stops; });
    // Only the direction is passed on to the squad. Stop is just counted, which is why the test
    // calls squad.Stop() itself further down.
    input.MoveDirection.Add([&](glm::vec3 d) { squad.Move(d); });
    Frames(5);
    EXPECT_EQ(stops, 1) << "a joystick at rest stops once, not every step";
    squad.Move({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(squad._rigidbody->velocity(), glm::vec3(4.0f, 0.0f, 0.0f));
    squad.Stop();
    EXPECT_EQ(squad._rigidbody->velocity(), glm::vec3(0.0f));

    // Touching a living enemy squad starts the fight; moving is then ignored.
    ParentEnemy& enemy = SquadOf(2);
    root.AddComponent<CapsuleCollider>(1.0f, 2.0f).SetTrigger(true);
    int fights = 0;
    squad.OnStartFight.Add([&](const auto&, const auto& theirs, ParentEnemy& foe) {
        ++fights;
        EXPECT_EQ(&foe, &enemy);
        EXPECT_EQ(theirs.size(), 2u);
    });
    // Contact is made by moving the player onto the enemy, and physics needs steps to report it.
    // Three steps also give a lasting contact the chance to start a second fight, which must not
    // happen.
    root.SetPosition(enemy.node().position());
    Frames(3);
    EXPECT_EQ(fights, 1);
    EXPECT_TRUE(squad.IsFighting());
    EXPECT_TRUE(enemy.IsFighting());
    squad.Move({0.0f, 0.0f, 1.0f});
    // Without the fight this would be 4 along z.
    EXPECT_EQ(squad._rigidbody->velocity(), glm::vec3(0.0f));
}

} // namespace
} // namespace Fenwold::Testing
