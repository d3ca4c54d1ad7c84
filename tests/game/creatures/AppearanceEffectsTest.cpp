/*
 * Checks the effects that change the materials on a creature's skin: the fade-in after spawning,
 * the dissolve after death and the random colouring of enemies. They share the renderer's slots,
 * so timing matters: the fade-in puts its own copies there and gives the earlier materials back at
 * its end, unless a death has put the dissolve in their place. The tests therefore run the game
 * forward to a chosen moment before looking at a slot, and read "_cutoff" to see how far an effect
 * has come.
 */
#include "CreatureFixture.h"

#include "game/creatures/ApperanceEffect.h"
#include "game/creatures/DissolveEffect.h"
#include "game/creatures/SelectRandomSkinEnemy.h"
#include "game/creatures/SkinRenderers.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Fenwold::Testing {
namespace {

using Materials = std::vector<std::shared_ptr<Material>>;

class AppearanceEffects : public CreatureTest {
protected:
    static Renderer& Body(const Creature& creature) {
        // Looks at the first renderer of the skin only, so the skin must have at least one.
        return *SkinRenderersOf(creature._visual.Get()).front();
    }
    static float Cutoff(Renderer& renderer) {
        return renderer.sharedMaterials().front()->GetFloat("_cutoff");
    }
};

TEST_F(AppearanceEffects, TheFadeInRunsTwoSecondsOfFixedStepsAndGivesTheMaterialsBack) {
    Creature& unit = Spawn("Knight", true, {0, 0, 0});
    // This copies the shared pointers before the effect runs, so the comparison at the end checks
    // for the very same material objects and not for equal-looking ones.
    const Materials before = Body(unit).sharedMaterials();
    ASSERT_EQ(before.size(), 3u);
    const ApperanceEffect& effect = *unit.ApperanceEffect();

    // The creature starts in its first frame; the fade-in's first step is the next fixed step.
    ASSERT_TRUE(RunUntil([&] { return effect.running(); }, 0.1));
    Renderer& body = Body(unit);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(body.IsOwnCopy(slot)) << "each renderer fades its own copies";
        EXPECT_EQ(body.sharedMaterials()[slot]->name, "Materials/Appearance (Instance)");
    }
    // fadeIn runs from 1 to 0 over the effect: after one step of 0.02 s, 0.99.
    EXPECT_NEAR(Cutoff(body), 0.99f, 1e-5f);
    Seconds(1.0);
    // The cut-off follows the effect's own timer, 1 - timer / 2. One step and one second in, the
    // timer is near 1.02 and the cut-off near 0.49.
    EXPECT_NEAR(Cutoff(body), 1.0f - effect.timer / 2.0f, 1e-5f);
    EXPECT_GT(effect.timer, 0.9f);

    // Steps of 0.02 s up to 2 s (one more when the float sum falls just short), then the
    // materials go back.
    ASSERT_TRUE(RunUntil([&] { return !effect.running(); }, 2.2));
    EXPECT_GE(effect.timer, 2.0f);
    // One extra step ends at about 2.02, which passes; a second would reach 2.04 and fail.
    EXPECT_LT(effect.timer, 2.03f);
    EXPECT_EQ(body.sharedMaterials(), before) << "exactly the materials it had";
    EXPECT_FALSE(body.IsOwnCopy(0));
}

TEST_F(AppearanceEffects, ASecondFadeInPutsTheMaterialOnAndOffAtOnce) {
    Creature& unit = Spawn("Knight", true, {0, 0, 0});
    ApperanceEffect& effect = *unit.ApperanceEffect();
    // Lets the fade-in from spawning end first, so the materials noted next are the creature's
    // own.
    Seconds(2.5);
    const Materials before = Body(unit).sharedMaterials();
    int steps = 0;
    // A coroutine lambda reads its captures from the lambda object, so it is kept in a named local
    // that outlives the sequence.
    auto watch = [&]() -> Sequence {
        // The count rises only after the awaited effect has ended. It is already 1 when
        // StartSequence returns, with no frame run in between.
        co_await effect.Activate();
        ++steps;
    };
    effect.StartSequence(watch());
    EXPECT_EQ(steps, 1) << "ended in its first step";
    EXPECT_EQ(Body(unit).sharedMaterials(), before);
}

TEST_F(AppearanceEffects, TheDissolveHoldsItsEndValueAndRemovesTheBodySevenSecondsOn) {
    Creature& enemy = Spawn("Brute", false, {0, 0, 0});
    Seconds(2.5); // past its fade-in
    const Ref<Node> body(&enemy.node());
    enemy.Die();
    Renderer& skin = Body(enemy);
    EXPECT_EQ(skin.sharedMaterials().front()->name, "Materials/Dissolve (Instance)");
    EXPECT_NEAR(Cutoff(skin), 0.005f, 1e-5f) << "0 to 1 over 4 s: one step in";
    Seconds(3.0);
    EXPECT_LT(Cutoff(skin), 1.0f);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(Cutoff(skin), 1.0f) << "past 4 s it holds the curve's end";
    // This makes 3.0 + 1.5 + 2.3 = 6.8 s since the death, so the body must still be there; the
    // last 0.3 s take it to 7.1 s.
    Seconds(2.3);
    EXPECT_TRUE(body);
    EXPECT_FLOAT_EQ(Cutoff(skin), 1.0f);
    // The skin reference points into the body, so it must not be used after this step; the Ref can
    // still be asked.
    Seconds(0.3);
    EXPECT_FALSE(body) << "gone 7 s after the death";
}

TEST_F(AppearanceEffects, DyingDuringTheFadeInDissolvesWithoutTheFadeInGivingMaterialsBack) {
    Creature& enemy = Spawn("Brute", false, {0, 0, 0});
    Seconds(0.5);
    enemy.Die();
    // Now 3.0 s after spawning, a fade-in left running would have given its materials back. Only
    // 2.5 s have passed since the death, so the body still exists.
    Seconds(2.5);
    EXPECT_FALSE(enemy.ApperanceEffect()->running());
    EXPECT_EQ(Body(enemy).sharedMaterials().front()->name, "Materials/Dissolve (Instance)");
}

TEST_F(AppearanceEffects, EnemySkinsGetARandomColouringInSlotsOneAndTwo) {
    // A player skin has no colouring; an enemy skin keeps slot 0.
    EXPECT_EQ(
        SkinModelOf(Spawn("Knight", true, {0, 0, 0})._visual.Get())->GetComponent<SelectRandomSkinEnemy>(),
        nullptr);
    for (int round = 0; round < 6; ++round) {
        Creature& enemy = Spawn("Brute", false, {float(round) * 3, 0, 10});
        SelectRandomSkinEnemy& colouring =
            *SkinModelOf(enemy._visual.Get())->GetComponent<SelectRandomSkinEnemy>();
        SkinnedMeshRenderer& renderer = *colouring._skinnedMeshRenderer;
        const std::shared_ptr<Material> slot0 = renderer.sharedMaterials()[0];
        // A single choice always wins.
        const auto only = std::make_shared<Material>("Only");
        // The list has to be replaced before any time runs, because the colouring is chosen when
        // the creature starts.
        colouring._materials = {only};
        Seconds(2.5); // started, and past the fade-in that borrows the slots
        const Materials& slots = renderer.sharedMaterials();
        EXPECT_EQ(slots[0], slot0);
        EXPECT_EQ(slots[1], only);
        EXPECT_EQ(slots[2], only);
    }
}

TEST_F(AppearanceEffects, TheColouringChoosesAmongItsMaterials) {
    std::vector<int> chosen(3, 0);
    for (int round = 0; round < 30; ++round) {
        Creature& enemy = Spawn("Brute", false, {float(round) * 3, 0, 10});
        Frames(1);
        const SelectRandomSkinEnemy& colouring =
            *SkinModelOf(enemy._visual.Get())->GetComponent<SelectRandomSkinEnemy>();
        ASSERT_EQ(colouring._materials.size(), 3u);
        // The fade-in holds the slots now; what it gives back at its end is the colouring.
        while (enemy.ApperanceEffect()->running()) {
            Frames(1);
        }
        const auto slot = colouring._skinnedMeshRenderer->sharedMaterials()[1];
        for (std::size_t i = 0; i < 3; ++i) {
            // A round whose slot matches none of the three materials adds nothing, and the total
            // then falls short of 30.
            chosen[i] += slot == colouring._materials[i] ? 1 : 0;
        }
        scene.Destroy(&enemy.node());
    }
    EXPECT_EQ(chosen[0] + chosen[1] + chosen[2], 30);
    for (int count : chosen) {
        // If the three choices are equally likely, one given material is missed in all 30 rounds
        // with a chance of (2/3)^30, about 5 in a million.
        EXPECT_GT(count, 0);
    }
}

} // namespace
} // namespace Fenwold::Testing
