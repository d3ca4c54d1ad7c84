/*
 * Fires shots in a small scene and checks whom they hit, what damage they deal, what a hit pays
 * and when the projectile and its hit effect disappear. ProjectileLane puts four creatures on one
 * line; a test typically lets one of them attack, steps time until no projectile is left and then
 * reads healths and coins. The last test covers where a shot is released, which depends on the
 * skin the creature wears.
 */
#include "CreatureFixture.h"

#include "game/creatures/CustomProjectailSpawnpoint.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace Fenwold::Testing {
namespace {

// A player bowman at the origin shooting along +z down a lane: a friendly knight at
// z = 5, a first enemy at z = 10 and a second one right behind it at z = 13.
class ProjectileLane : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        shooter = &Spawn("Bowman", true, {0, 0, 0});
        friendly = &Spawn("Knight", true, {0, 0, 5});
        first = &Spawn("Brute", false, {0, 0, 10});
        second = &Spawn("Brute", false, {0, 0, 13});
        Frames(1);
    }

    Creature* shooter = nullptr;
    Creature* friendly = nullptr;
    Creature* first = nullptr;
    Creature* second = nullptr;
};

TEST_F(ProjectileLane, AShotPassesThroughFriendsAndHitsOnlyTheFirstOpponent) {
    // Taken before the shot, so that the pay is checked as a difference from whatever the record
    // started with.
    const int coins = Coins();
    shooter->Attack();
    ASSERT_EQ(ProjectileCount(), 1);
    // The projectile is the newest scene root, hence back(). The reference dies with the shot, so
    // it is read before time runs on.
    const Projectile& shot = *scene.roots().back()->GetComponent<Projectile>();
    EXPECT_EQ(shot.damage(), 8);
    EXPECT_TRUE(shot.playerTeam());
    EXPECT_NEAR(shot.node().position().z, 0.6f, 1e-4f) << "released at the spawn point";

    ASSERT_TRUE(RunUntil([&] { return ProjectileCount() == 0; }, 1.0));
    EXPECT_EQ(friendly->Stats().health, 60) << "a friend is passed through";
    EXPECT_EQ(first->Stats().health, 50 - 8);
    EXPECT_EQ(second->Stats().health, 50);
    EXPECT_EQ(Coins(), coins + 8) << "a hit on an enemy pays its damage";
    // The shot covered about nine units in under a second, so two more seconds would be ample for
    // it to reach z = 13.
    Seconds(2.0);
    EXPECT_EQ(second->Stats().health, 50) << "the shot is gone, not flying on";
}

TEST_F(ProjectileLane, AnEnemyShotHurtsThePlayerSideAndPaysNothing) {
    // The first enemy turns round: the lane behind it holds the knight, then the bowman.
    first->node().SetRotation(Node::LookRotation({0, 0, -1}));
    first->Attack();
    ASSERT_TRUE(RunUntil([&] { return ProjectileCount() == 0; }, 1.0));
    EXPECT_EQ(friendly->Stats().health, 60 - 6) << "halved enemy damage";
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 0);
    EXPECT_FALSE(Storage::Exists("save.json")) << "nothing paid, nothing written";
}

TEST_F(ProjectileLane, ADeadBodyIsPassedThroughAndTheOneBehindIsHit) {
    // The dead brute keeps its node at z = 10, but without a collider it cannot stop the shot.
    first->TakeDamage(Creature::InstantRemoval);
    ASSERT_FALSE(first->IsAlive);
    EXPECT_EQ(first->node().GetComponent<BoxCollider>(), nullptr) << "the body lost its collider";
    shooter->Attack();
    ASSERT_TRUE(RunUntil([&] { return ProjectileCount() == 0; }, 1.0));
    EXPECT_EQ(second->Stats().health, 50 - 8);
}

TEST_F(ProjectileLane, AShotThatHitsNothingIsRemovedAfterItsLifeTime) {
    // Turned to +x, the bowman shoots out of the lane, so only the life time can end the shot.
    shooter->node().SetRotation(Node::LookRotation({1, 0, 0}));
    shooter->Attack();
    Seconds(1.9);
    EXPECT_EQ(ProjectileCount(), 1);
    // 1.9 s is just short of the life time and 2.1 s just past it, which brackets the removal
    // without relying on an exact frame.
    Seconds(0.2);
    EXPECT_EQ(ProjectileCount(), 0) << "the bowman's shots live 2 s";
}

TEST_F(ProjectileLane, ANeverInitialisedProjectileDealsOneDamageToThePlayerSide) {
    // Without Init it is an enemy shot of damage 1 that flies nowhere and lives 0.1 s.
    scene.Instantiate(*scene.GetTemplate("Projectiles/Arrow"), {0, 1, 5}, Node::LookRotation({0, 0, 1}));
    Frames(2);
    // The arrow was placed at the knight's own z, so it hits without flying: 60 - 1 leaves 59.
    EXPECT_EQ(friendly->Stats().health, 59);
    EXPECT_EQ(ProjectileCount(), 0);
}

TEST_F(ProjectileLane, TheHitEffectOutlivesTheProjectileByOneSecond) {
    shooter->Attack();
    ASSERT_TRUE(RunUntil([&] { return ProjectileCount() == 0; }, 1.0));
    Node* effect = Root(CreatureTemplates::HitEffectTemplate);
    ASSERT_NE(effect, nullptr) << "detached to the scene root";
    EXPECT_NEAR(effect->position().z, first->node().position().z - 0.5f, 1.0f) << "where the shot was";
    // A Ref reads as false once its node is destroyed, so it can still be tested when the raw
    // pointer has gone stale.
    const Ref<Node> shown(effect);
    Seconds(0.9);
    EXPECT_TRUE(shown);
    Seconds(0.2);
    EXPECT_FALSE(shown);
}

using ProjectileStart = CreatureTest;

TEST_F(ProjectileStart, ASkinsOwnSpawnPointIsUsedWhileTheCreatureWearsIt) {
    // The bowman's skin marks a point 2 to the right and 1.5 up; the longbow's has none.
    Node& skin = *scene.GetTemplate("Skins/Bowman");
    Node& point = skin.AddChild("Muzzle");
    point.SetLocalPosition({2.0f, 1.5f, 0.0f});
    // The skin template gets its point before the spawn, so the bowman made from it wears a skin
    // that has one.
    skin.AddComponent<CustomProjectailSpawnpoint>()._projectailSpawnpoint = &point;

    Creature& bowman = Spawn("Bowman", true, {0, 0, 0});
    bowman.Attack();
    ASSERT_EQ(ProjectileCount(), 1);
    // The bowman stands unrotated at the origin, so the point's local position is also its world
    // position.
    EXPECT_EQ(scene.roots().back()->position(), glm::vec3(2.0f, 1.5f, 0.0f));

    bowman.Upgrade();
    Seconds(1.1); // the cooldown
    bowman.Attack();
    EXPECT_EQ(scene.roots().back()->GetComponent<Projectile>()->damage(), 14);
    EXPECT_EQ(scene.roots().back()->position(), glm::vec3(0.0f, 1.0f, 0.6f)) << "the template's point again";
}

} // namespace
} // namespace Fenwold::Testing
