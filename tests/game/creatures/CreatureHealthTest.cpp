/*
 * Checks how a creature's health changes through enemy set-up, hits, healing and death, and which
 * events, coins and health bar state go with each change. Tests spawn a creature, attach counting
 * handlers, act on it, then compare the counts with its stats. Handlers are attached after
 * spawning because enemy set-up raises ChangeHealth itself. Frames are run only where the result
 * needs them, as for the death animation, the dissolve and the bar's rotation; the rest is
 * expected as soon as the call returns.
 */
#include "CreatureFixture.h"

#include "game/creatures/HealthBar.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace Fenwold::Testing {
namespace {

using CreatureHealth = CreatureTest;

// Enemy set-up: health / 2 and max(1, damage / 2), truncated; the healing cap stays full.
struct Halving {
    const char* kind;
    int health;
    int damage;
};

// Brute goes from 100 and 12 to 50 and 6. Grunt, with 1 and 1, shows both edges: its health
// truncates to 0 while its damage is held at 1.
TEST_F(CreatureHealth, AnEnemyIsHalvedOnceAndAPlayerUnitIsNot) {
    for (const Halving& c : {Halving{"Brute", 50, 6}, Halving{"Grunt", 0, 1}, Halving{"Bowman", 20, 4}}) {
        SCOPED_TRACE(c.kind);
        // Built by hand because Spawn would already call Initialize(false), and the ChangeHealth
        // it raises would pass before the counter is attached.
        Node& node = scene.Instantiate(*scene.GetTemplate(CreatureTemplates::CreatureTemplate));
        Creature& creature = *node.GetComponent<Creature>();
        creature.ApplyNewData(&Kind(c.kind));
        int changes = 0;
        creature.ChangeHealth.Add([&] { ++changes; });
        creature.Initialize(false);
        EXPECT_FALSE(creature.inPlayerTeam);
        EXPECT_EQ(creature.Stats().health, c.health);
        EXPECT_EQ(creature.Stats().damage, c.damage);
        EXPECT_EQ(creature.MaxHealth(), Kind(c.kind).stats.health);
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(creature.IsAlive) << "a health of 0 from halving is not a death";

        // Switching sides must neither give the lost half back nor halve again, so the stats and
        // the event count stay as the first call left them.
        creature.Initialize(true);
        EXPECT_TRUE(creature.inPlayerTeam);
        EXPECT_EQ(creature.Stats().health, c.health) << "the player's side changes nothing";
        EXPECT_EQ(changes, 1);
    }
}

// One hit on a fresh creature: what it pays and what the bar shows.
struct Hit {
    std::string name;
    const char* kind;
    bool playerTeam;
    int amount;
    int healthAfter;
    int coinsPaid;
    bool dies;
    float fill; // bar: health after / the kind's full health
};

// GoogleTest finds this by argument type and prints the case name in failures instead of the
// struct's raw bytes.
void PrintTo(const Hit& c, std::ostream* out) {
    *out << c.name;
}

class CreatureHits : public CreatureTest, public ::testing::WithParamInterface<Hit> {};

TEST_P(CreatureHits, PayTheDamageDealtToEnemiesOverkillIncluded) {
    const Hit& c = GetParam();
    Creature& creature = Spawn(c.kind, c.playerTeam, {0, 0, 0});
    std::vector<std::string> events;
    creature.ChangeHealth.Add([&] { events.push_back("ChangeHealth"); });
    creature.OnTakeDamage.Add([&] { events.push_back("OnTakeDamage"); });
    creature.OnDie.Add([&](Creature&) { events.push_back("OnDie"); });
    int coinEvents = 0;
    auto subscription = PlayerDataManager::CoinsAdded.Subscribe([&] { ++coinEvents; });

    creature.TakeDamage(c.amount);
    EXPECT_EQ(Coins(), c.coinsPaid);
    EXPECT_EQ(coinEvents, c.coinsPaid > 0 ? 1 : 0);
    EXPECT_EQ(PlayerDataManager::HasUnsavedChanges(), c.coinsPaid > 0) << "paying marks the save record";
    EXPECT_EQ(creature.IsAlive, !c.dies);
    const std::vector<std::string> hit{"ChangeHealth", "OnTakeDamage"};
    // A fatal hit raises ChangeHealth twice, once for the hit and once for the death, and OnDie
    // comes last. Code that listens to ChangeHealth must expect the second call.
    const std::vector<std::string> death{"ChangeHealth", "OnTakeDamage", "ChangeHealth", "OnDie"};
    EXPECT_EQ(events, c.dies ? death : hit);
    EXPECT_EQ(creature.Stats().health, c.healthAfter);
    const HealthBar& bar = *creature._healthBar;
    // The fill is not clamped and keeps the value from the hit itself: 50 - 80 = -30 of 100 gives
    // -0.3, although the health reads 0 after the death. Only the drawn scale is limited to 0..1.
    EXPECT_FLOAT_EQ(bar.fillAmount(), c.fill);
    ASSERT_NE(bar._fillModel.Get(), nullptr);
    EXPECT_FLOAT_EQ(bar._fillModel->localScale().x, std::clamp(c.fill, 0.0f, 1.0f))
        << "the drawn fill never runs past either end of the bar";
    EXPECT_EQ(bar.node().activeSelf(), !c.dies) << "shown by the hit, hidden at death";
}

// Enemies pay the amount of the hit, so 80 on a health of 50 pays 80. InstantRemoval kills as well
// but pays nothing. Knight is on the player's side and is not halved: 60 - 15 = 45, a fill of
// 0.75.
INSTANTIATE_TEST_SUITE_P(Creatures, CreatureHits,
                         ::testing::Values(
                             // A fresh enemy of 100 starts at 50: a hit of 1 shows just under half.
                             Hit{"EnemyHitForOne", "Brute", false, 1, 49, 1, false, 0.49f},
                             Hit{"EnemyOverkillPaysAll", "Brute", false, 80, 0, 80, true, -30.0f / 100.0f},
                             Hit{"InstantRemovalPaysNothing", "Brute", false, Creature::InstantRemoval, 0, 0,
                                 true, float(50.0 - 2147483647.0) / 100.0f},
                             Hit{"PlayerUnitPaysNothing", "Knight", true, 15, 45, 0, false, 45.0f / 60.0f},
                             Hit{"ZeroDamagePaysNothing", "Brute", false, 0, 50, 0, false, 0.5f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CreatureHealth, OverkillAfterAPartialHitPaysTheWholeHit) {
    // 50 on an enemy with 10 left pays 50.
    Creature& creature = Spawn("Brute", false, {0, 0, 0});
    creature.TakeDamage(40);
    creature.TakeDamage(50);
    // 40 + 50. Paying only for the health that was left would give 40 + 10 = 50.
    EXPECT_EQ(Coins(), 90);
    EXPECT_FALSE(creature.IsAlive);
}

TEST_F(CreatureHealth, DeathHappensOnceAndTheBodyLeavesTheField) {
    Creature& creature = Spawn("Brute", false, {0, 0, 0});
    Frames(1);
    int deaths = 0;
    int changes = 0;
    creature.OnDie.Add([&](Creature& dead) {
        EXPECT_EQ(&dead, &creature);
        ++deaths;
    });
    creature.ChangeHealth.Add([&] { ++changes; });
    creature.Die();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(creature.Stats().health, 0);
    EXPECT_FALSE(creature.IsAlive);
    // The collider is gone as soon as Die returns, with no frame run in between.
    EXPECT_EQ(creature.node().GetComponent<BoxCollider>(), nullptr);

    // Dead: a second death, hits and attacks do nothing.
    creature.Die();
    creature.TakeDamage(30);
    creature.Attack();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(ProjectileCount(), 0);

    // The controller is driven into its death state.
    Frames(3);
    ASSERT_NE(creature.Anim(), nullptr);
    EXPECT_EQ(creature.Anim()->currentStateName(), "DEATH");

    // The dissolve takes the body away 7 s after the death.
    const Ref<Node> body(&creature.node());
    // The 3 frames above are 0.05 s, so this reaches 6.85 s after the death and the next wait 7.25
    // s, one on each side of the 7 s limit. From then on only the Ref may be used, as the creature
    // goes with its node.
    Seconds(6.8);
    EXPECT_TRUE(body);
    Seconds(0.4);
    EXPECT_FALSE(body);
}

TEST_F(CreatureHealth, HealingCapsAtTheKindsFullHealthAndRaisesNothing) {
    Creature& enemy = Spawn("Brute", false, {0, 0, 0});
    Creature& unit = Spawn("Knight", true, {5, 0, 0});
    int changes = 0;
    enemy.ChangeHealth.Add([&] { ++changes; });
    unit.ChangeHealth.Add([&] { ++changes; });

    enemy.Heal(30);
    EXPECT_EQ(enemy.Stats().health, 80) << "above the halved start";
    enemy.Heal(1000);
    EXPECT_EQ(enemy.Stats().health, 100) << "the kind's full health, not the halved one";
    unit.TakeDamage(50);
    // The hit above raised ChangeHealth, so the count starts again here and covers the healing
    // alone.
    changes = 0;
    // Knight has 60 - 50 = 10 left. Adding the largest int to that would overflow a plain int sum,
    // yet the result must still be the cap of 60.
    unit.Heal(std::numeric_limits<int>::max());
    EXPECT_EQ(unit.Stats().health, 60);
    unit.Heal(-1000);
    EXPECT_EQ(unit.Stats().health, 0) << "never below 0";
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(unit.IsAlive) << "healing to 0 is not a death";
}

TEST_F(CreatureHealth, TheHealthBarKeepsItsWorldRotationWhateverTheFacing) {
    Creature& creature = Spawn("Brute", false, {0, 0, 0}, {1, 0, 0});
    // The hit makes the bar visible, and the frames after it let the bar settle against a body
    // that faces along x.
    creature.TakeDamage(1);
    Frames(2);
    const glm::quat bar = creature._healthBar->node().rotation();
    const glm::quat expected = HealthBar::FacingRotation();
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(bar, expected)), 1.0f, 1e-5f);
    // Turned 180 degrees about y and tilted 60 degrees up: its forward axis points back.
    EXPECT_NEAR(glm::dot(bar * glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)), 0.5f, 1e-4f);
}

} // namespace
} // namespace Fenwold::Testing
