/*
 * Loads the content, builds the creature templates into a bare scene and checks the parts that
 * other code looks up in them. No game is booted and no frame runs: SetUp loads the config and
 * passes it to Build, and the tests then inspect the resulting node trees. The last test needs
 * neither, as it makes an animation controller from a creature description filled in by hand.
 */
#include "game/content/CreatureTemplates.h"
#include "game/content/ContentLoader.h"
#include "game/creatures/AttackOnAnim.h"
#include "game/creatures/Creature.h"
#include "game/creatures/CreatureSkinContainer.h"
#include "game/creatures/HealthBar.h"
#include "game/creatures/Projectile.h"
#include "game/creatures/SelectRandomSkinEnemy.h"
#include "game/data/PlayerDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Fenwold {
namespace {

// The templates built from the shipped content.
class CreatureTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContentLoader::Result content = ContentLoader::Load(FENWOLD_CONTENT_DIR);
        // Fatal, so a failed load skips both Build and the test body. The message tests for an
        // empty error list first, because front() on one is undefined.
        ASSERT_TRUE(content.Ok()) << (content.errors.empty() ? "" : content.errors.front());
        config = content.config;
        CreatureTemplates::Build(scene, *config);
    }
    // The lookup is set through a static call, so it would outlast this fixture; clearing it keeps
    // one test's lookup from reaching the next.
    void TearDown() override { PlayerDataManager::SetCreatureLookup(nullptr); }

    // Compares pointers, not ids, so kind must come from this same config. A copy with equal
    // fields would count as an enemy.
    bool IsPlayerKind(const CreatureData* kind) const {
        const auto& melee = config->creatures.meleeCreaturesVisuals;
        const auto& ranged = config->creatures.rangedCreaturesVisuals;
        return std::count(melee.begin(), melee.end(), kind) + std::count(ranged.begin(), ranged.end(), kind) >
               0;
    }

    // Declared before the scene, so it is destroyed after it and the config is still there while
    // the scene is torn down.
    std::shared_ptr<const ConfigMaster> config;
    Scene scene;
};

TEST_F(CreatureTemplatesTest, EveryKindFindsItsSkinAndProjectileByTheNamesItGives) {
    // Without this, an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(config->CreatureKinds().empty());
    for (const CreatureData* kind : config->CreatureKinds()) {
        // Adds the kind's id to failures inside the loop. A failed ASSERT ends the whole test, so
        // kinds after the first such failure are not checked.
        SCOPED_TRACE(kind->creatureID);
        const Node* skin = scene.GetTemplate(kind->skin);
        ASSERT_NE(skin, nullptr);
        const auto* container = skin->GetComponent<CreatureSkinContainer>();
        ASSERT_NE(container, nullptr);
        ASSERT_EQ(container->mr.size(), 1u);
        // Slots count from 0, so using slot 2 takes at least three materials.
        EXPECT_GE(container->mr.front()->materialCount(), 3u) << "enemy colourings use slots 1 and 2";
        ASSERT_GT(skin->childCount(), 0u);
        const auto* animator = skin->GetChild(0)->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr) << "the skin's first child carries the controller";
        EXPECT_EQ(animator->controller()->Validate("templates"), std::vector<std::string>{});
        // An equality of two booleans, so it fails both when a flagged kind lacks the component
        // and when an unflagged one has it. The next line ties the random skin to enemy kinds in
        // the same two-way manner.
        EXPECT_EQ(skin->GetComponentInChildren<AttackOnAnim>(true) != nullptr, kind->stats.attackOnAnim);
        EXPECT_EQ(skin->GetComponent<SelectRandomSkinEnemy>() != nullptr, !IsPlayerKind(kind));

        const Node* shot = scene.GetTemplate(kind->projectile);
        ASSERT_NE(shot, nullptr);
        ASSERT_NE(shot->GetComponent<Projectile>(), nullptr);
        ASSERT_NE(shot->GetComponent<BoxCollider>(), nullptr);
        EXPECT_TRUE(shot->GetComponent<BoxCollider>()->isTrigger());
        EXPECT_NE(shot->GetComponent<Projectile>()->_effectAfterHit.Get(), nullptr);
    }
}

TEST_F(CreatureTemplatesTest, TheCreatureTemplateHasTheLayoutTheCreatureRelies) {
    const Node* root = scene.GetTemplate(CreatureTemplates::CreatureTemplate);
    ASSERT_NE(root, nullptr);
    const Creature* creature = root->GetComponent<Creature>();
    ASSERT_NE(creature, nullptr);
    EXPECT_NE(root->GetComponent<BoxCollider>(), nullptr);
    // The creature's box is solid, while the projectile's box in the test above is a trigger.
    EXPECT_FALSE(root->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_TRUE(creature->navMeshAgent);
    EXPECT_TRUE(creature->DissolveEffect());
    EXPECT_TRUE(creature->ApperanceEffect());
    ASSERT_TRUE(creature->_visual);
    // The visual has to sit directly under the root, not deeper in the tree.
    EXPECT_EQ(creature->_visual->parent(), root);
    ASSERT_TRUE(creature->_healthBar);
    EXPECT_FALSE(creature->_healthBar->node().activeSelf()) << "hidden until the first hit";
    EXPECT_TRUE(creature->_projectileSpawnPoint);
    EXPECT_FALSE(creature->_effectsMelleeHit.empty());
}

// The clip length follows the cooldown of the kind, and the hit event sits at its middle. The
// check on leaving DEATH also rejects a transition with an empty source state, not only one that
// names DEATH.
TEST_F(CreatureTemplatesTest, TheAttackClipLastsTheCooldownAndCarriesTheHitMoment) {
    CreatureData kind;
    kind.creatureID = "Test";
    kind.stats.attackCooldown = 1.4f;
    const auto controller = CreatureTemplates::ControllerFor(kind);
    const int attack = controller->FindState("ATTACK");
    // Checked before the cast below, which would turn a negative index into a huge one.
    ASSERT_GE(attack, 0);
    const AnimatorState& state = controller->states[static_cast<std::size_t>(attack)];
    EXPECT_FLOAT_EQ(state.length, 1.4f);
    EXPECT_TRUE(state.loop);
    ASSERT_EQ(state.events.size(), 1u);
    EXPECT_EQ(state.events[0].name, AttackOnAnim::EventName);
    // With a 1.4 s cooldown the event falls at half the clip, 0.7 s. The tolerance absorbs the
    // rounding of 1.4f.
    EXPECT_NEAR(state.events[0].SecondsIn(state.length), 0.7, 1e-6);
    // Death is final: no way out of it.
    EXPECT_TRUE(
        std::none_of(controller->transitions.begin(), controller->transitions.end(),
                     [](const AnimatorTransition& t) { return t.from == "DEATH" || t.from.empty(); }));
}

} // namespace
} // namespace Fenwold
