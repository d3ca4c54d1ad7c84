#include "CreatureFixture.h"

#include "game/creatures/AttackOnAnim.h"
#include "game/creatures/SkinRenderers.h"

#include <gtest/gtest.h>

namespace Fenwold::Testing {
namespace {

// An ogre (attacks on animation; ATTACK clip 0.8 s, hit moment halfway) facing a player
// knight 2 units ahead, well inside its swing's reach.
class AttackTiming : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        ogre = &Spawn("Ogre", false, {0, 0, 0});
        knight = &Spawn("Knight", true, {0, 0, 2}, {0, 0, -1});
        knight->OnTakeDamage.Add([this] { ++hits; });
    }

    Creature* ogre = nullptr;
    Creature* knight = nullptr;
    int hits = 0;
};

TEST_F(AttackTiming, AKindThatAttacksOnAnimationFiresOnlyAtTheHitMoment) {
    Frames(1);                        // started: the binding is prepared a second time
    ASSERT_NE(ogre->Anim(), nullptr); // and a third, with the controller found
    EXPECT_TRUE(ogre->attackOnAnim());

    ogre->Attack();
    EXPECT_EQ(ProjectileCount(), 0) << "Attack releases nothing for such a kind";
    EXPECT_TRUE(ogre->canAttack()) << "and starts no cooldown";

    ogre->TriggerUnlessIn("ATTACK", "ATTACK");
    Seconds(0.3);
    EXPECT_EQ(ogre->Anim()->currentStateName(), "ATTACK");
    EXPECT_EQ(hits, 0) << "before the hit moment";
    Seconds(0.3);
    EXPECT_EQ(hits, 1) << "one projectile per hit moment, however often the binding was prepared";
    // Hit moments at 0.4, 1.2, 2.0 and 2.8 s of the looping clip, whatever the cooldown.
    Seconds(2.3);
    EXPECT_EQ(hits, 4);
    EXPECT_EQ(knight->Stats().health, 60 - 4 * 8);
}

TEST_F(AttackTiming, ANewSkinMovesTheBindingAndTheOldSkinFiresNothing) {
    Frames(1);
    AttackOnAnim* oldHit = SkinModelOf(ogre->_visual.Get())->GetComponentInChildren<AttackOnAnim>();
    ASSERT_NE(oldHit, nullptr);
    const Ref<AttackOnAnim> old(oldHit);
    ogre->ApplyNewData(&Kind("Ogre"));
    oldHit->AttackTarget(); // still in memory until the frame ends
    Frames(2);
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(old);

    AttackOnAnim* fresh = SkinModelOf(ogre->_visual.Get())->GetComponentInChildren<AttackOnAnim>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Attack.Count(), 1u);
    fresh->AttackTarget();
    Frames(2);
    EXPECT_EQ(hits, 1);
}

TEST_F(AttackTiming, AKindThatAttacksOnItsCooldownIgnoresTheAnimation) {
    Creature& brute = Spawn("Brute", false, {4, 0, 0});
    Creature& target = Spawn("Knight", true, {4, 0, 2}, {0, 0, -1});
    int bruteHits = 0;
    target.OnTakeDamage.Add([&] { ++bruteHits; });
    Frames(1);
    brute.TriggerUnlessIn("ATTACK", "ATTACK");
    Seconds(2.0);
    EXPECT_EQ(brute.Anim()->currentStateName(), "ATTACK");
    EXPECT_EQ(bruteHits, 0);

    // Attack every frame for 2 s: the 0.8 s cooldown lets it fire at 0, 0.8 and 1.6 s.
    for (int i = 0; i < 120; ++i) {
        brute.Attack();
        Frames(1);
    }
    EXPECT_EQ(bruteHits, 3);
    EXPECT_EQ(hits, 0) << "its swings went the other way";
}

} // namespace
} // namespace Fenwold::Testing
