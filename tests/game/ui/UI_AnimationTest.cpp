/*
 * Checks the timed UI animations: fades of images, texts and renderers, the font pulse, and a
 * gliding move. Each animation is a coroutine sequence started on an owner component, which runs
 * up to its first wait at once and is then advanced by stepping the loop. The fades and font
 * changes are counted in fixed steps, the move in frames of real time. The tests count the steps
 * until the sequence stops running and compare the values it wrote, including when the target or
 * the owner goes away mid way.
 */
#include "game/ui/UI_Animation.h"
#include "game/ui/AnimationFixture.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

// The three fades share one timing; each case says how to build its target and read it.
struct FadeCase {
    // This becomes the test's name suffix, so it may hold only letters, digits and underscores and
    // has to differ between cases.
    const char* name;
    // Builds the target on `node`, coloured `start`, and returns its fade.
    std::function<Sequence(AnimationFixture&, Node& node, glm::vec4 start)> make;
    // The colour as the fade leaves it.
    std::function<glm::vec4(Node& node)> colour;
    // Destroys the target, not its node.
    std::function<void(Scene&, Node& node)> destroyTarget;
};

class FadeTest : public AnimationFixture, public ::testing::WithParamInterface<FadeCase> {
protected:
    Node& Target() { return Element("Target"); }
};

// One static material serves all the renderer cases, so its colour is set again on each call. It
// matches the start colour of the first fade test, because the renderer case ignores the colour it
// is given.
std::shared_ptr<Material> SharedRingMaterial() {
    static auto asset = std::make_shared<Material>("RingAsset");
    asset->color = glm::vec4(0.2f, 0.5f, 0.7f, 0.4f);
    return asset;
}

TEST_P(FadeTest, WritesFiftyOneAlphasFromOneDownKeepingTheColourAndEndsAtTheFirstAtOrBelowZero) {
    Node& node = Target();
    const glm::vec4 start(0.2f, 0.5f, 0.7f, 0.4f);
    const SequenceRunner::Id id = owner->StartSequence(GetParam().make(*this, node, start));
    ASSERT_NE(id, 0u);

    // Partly transparent at first: the fade starts from fully opaque all the same.
    std::vector<float> written{GetParam().colour(node).a};
    EXPECT_EQ(written.front(), 1.0f);
    int steps = 0;
    // The limit of 100 steps keeps a fade that never ends from hanging the test.
    while (Running(id) && steps < 100) {
        Step();
        ++steps;
        const float alpha = GetParam().colour(node).a;
        // Only changes are recorded, so the last step, which writes nothing, adds no entry: 51
        // steps give 1 + 50 values.
        if (alpha != written.back()) {
            written.push_back(alpha);
        }
    }
    EXPECT_EQ(steps, 51) << "one fixed step per value, ending at the step that reaches zero";
    ASSERT_EQ(written.size(), 51u);
    for (std::size_t i = 1; i < written.size(); ++i) {
        EXPECT_NEAR(written[i - 1] - written[i], 0.02f, 1e-5f) << "value " << i;
    }
    EXPECT_GT(written.back(), 0.0f) << "the value at or below zero is never written";
    EXPECT_LT(written.back(), 0.02f);
    const glm::vec4 end = GetParam().colour(node);
    EXPECT_EQ(glm::vec3(end), glm::vec3(start));
}

TEST_P(FadeTest, EndsQuietlyWhenItsTargetIsDestroyedMidWay) {
    Node& node = Target();
    const SequenceRunner::Id id =
        owner->StartSequence(GetParam().make(*this, node, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f)));
    for (int i = 0; i < 10; ++i) {
        Step();
    }
    // Only the component goes; the node stays alive, so the fade has to notice the loss of its
    // target and not of the node.
    GetParam().destroyTarget(*scene, node);
    Step();
    EXPECT_FALSE(Running(id));
    // Stepping on past the fade's full length of 51 shows that nothing still touches the destroyed
    // target.
    for (int i = 0; i < 60; ++i) {
        Step();
    }
}

TEST_P(FadeTest, StopsWhenTheOwnersNodeIsHidden) {
    Node& node = Target();
    const SequenceRunner::Id id = owner->StartSequence(GetParam().make(*this, node, glm::vec4(1.0f)));
    for (int i = 0; i < 10; ++i) {
        Step();
    }
    // After ten steps the alpha is about 1 - 10 x 0.02 = 0.8, far from its end, so a fade that
    // went on would be noticed.
    const float alpha = GetParam().colour(node).a;
    owner->node().SetActive(false);
    for (int i = 0; i < 10; ++i) {
        Step();
    }
    // Hiding the owner ends the sequence and does not pause it; the target keeps the alpha it had.
    EXPECT_FALSE(Running(id));
    EXPECT_EQ(GetParam().colour(node).a, alpha);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FadeTest,
    ::testing::Values(FadeCase{"Image",
                               [](AnimationFixture&, Node& node, glm::vec4 start) {
                                   Image& image = node.AddComponent<Image>();
                                   image.color = start;
                                   return UI_Animation::InvisibleImage(&image);
                               },
                               [](Node& node) { return node.GetComponent<Image>()->color; },
                               [](Scene& scene, Node& node) { scene.Destroy(node.GetComponent<Image>()); }},
                      FadeCase{"Text",
                               [](AnimationFixture&, Node& node, glm::vec4 start) {
                                   Text& text = node.AddComponent<Text>();
                                   text.color = start;
                                   return UI_Animation::InvisibleText(&text);
                               },
                               [](Node& node) { return node.GetComponent<Text>()->color; },
                               [](Scene& scene, Node& node) { scene.Destroy(node.GetComponent<Text>()); }},
                      FadeCase{
                          "Renderer",
                          [](AnimationFixture&, Node& node, glm::vec4) {
                              // The start colour is left unnamed here, since a renderer takes its
                              // colour from the material and not from a field of its own.
                              Renderer& renderer =
                                  node.AddComponent<Renderer>("Ring", std::vector{SharedRingMaterial()});
                              return UI_Animation::InvisibleRenderer(&renderer);
                          },
                          [](Node& node) {
                              // The material is looked up on each read, because the fade gives the
                              // renderer its own copy and a pointer kept from before would show
                              // the unfaded one.
                              Renderer* renderer = node.GetComponent<Renderer>();
                              return renderer->sharedMaterial()->color;
                          },
                          [](Scene& scene, Node& node) { scene.Destroy(node.GetComponent<Renderer>()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationFixture, AFadedRendererIsSwitchedOffAndTheMaterialItSharedIsUntouched) {
    // Two renderers hold the same material, so a fade that wrote to it directly would change the
    // other squad's ring as well.
    auto asset = std::make_shared<Material>("RingAsset");
    asset->color = glm::vec4(0.1f, 0.9f, 0.3f, 0.8f);
    Node& a = Element("SquadA");
    Node& b = Element("SquadB");
    Renderer& faded = a.AddComponent<Renderer>("Ring", std::vector{asset});
    Renderer& other = b.AddComponent<Renderer>("Ring", std::vector{asset});

    const SequenceRunner::Id id = owner->StartSequence(UI_Animation::InvisibleRenderer(&faded));
    // The renderer stays on during the fade and is switched off only when it ends.
    EXPECT_TRUE(faded.enabled());
    StepUntil([&] { return !Running(id); });

    EXPECT_FALSE(faded.enabled());
    // The fade worked on a private copy in slot 0, whose alpha is now almost zero, while the other
    // renderer still points at the original.
    EXPECT_TRUE(faded.IsOwnCopy(0));
    EXPECT_LT(faded.sharedMaterial()->color.a, 0.02f);
    EXPECT_EQ(asset->color, glm::vec4(0.1f, 0.9f, 0.3f, 0.8f)) << "another squad's ring faded too";
    EXPECT_EQ(other.sharedMaterial(), asset);
}

TEST_F(AnimationFixture, FontGrowsTwentyPointsOverTwentyFixedStepsAndShrinksBack) {
    Text& label = Label("Rage");
    label.fontSize = 60.0f;

    const SequenceRunner::Id grow = owner->StartSequence(UI_Animation::IncreaseTxt(&label));
    EXPECT_EQ(label.fontSize, 61.0f) << "the first point is added when it starts";
    // The start has already made it 61, so nineteen more points reach 80, and the twentieth step
    // only ends the sequence.
    EXPECT_EQ(StepUntil([&] { return !Running(grow); }), 20);
    EXPECT_EQ(label.fontSize, 80.0f);

    // The rage caption's pulse: one after the other, back where it began.
    auto pulse = [](Ref<Text> text) -> Sequence {
        // The label is a parameter and not a capture, so the coroutine keeps its own copy of the
        // reference across the waits.
        co_await UI_Animation::IncreaseTxt(text);
        co_await UI_Animation::DeincreaseTxt(text);
    };
    // The first half of the test left the size at 80, so it is put back before the pulse.
    label.fontSize = 60.0f;
    float largest = 0.0f;
    const SequenceRunner::Id both = owner->StartSequence(pulse(&label));
    const int steps = StepUntil([&] {
        // The peak falls in the middle of the run and the size ends where it began, so the largest
        // value has to be noted along the way.
        largest = std::max(largest, label.fontSize);
        return !Running(both);
    });
    // Twenty steps up and twenty down: the shrinking starts in the same step in which the growing
    // ends, with no idle step between them.
    EXPECT_EQ(steps, 40);
    EXPECT_EQ(largest, 80.0f);
    EXPECT_EQ(label.fontSize, 60.0f);
}

TEST_F(AnimationFixture, FontSequenceEndsWhenItsLabelIsDestroyed) {
    Text& label = Label("Rage");
    const SequenceRunner::Id id = owner->StartSequence(UI_Animation::DeincreaseTxt(&label));
    Step();
    // This destroys the whole node and not just the label, and one further step is enough for the
    // sequence to end.
    scene->Destroy(&label.node());
    Step();
    EXPECT_FALSE(Running(id));
}

TEST_F(AnimationFixture, MoveGlidesInFiftyOneRealTimeStepsStartingSlowlyEvenWhenGameTimeIsPaused) {
    Node& movable = root->AddChild("Movable");
    movable.SetPosition(glm::vec3(0.0f, 2.0f, 0.0f));
    const glm::vec3 finish(10.0f, 2.0f, -4.0f);
    // Real time drives it: a paused game still glides.
    Time::SetTimeScale(0.0f);

    // The values of t run from 0 to 1 in steps of 0.02, which makes 51. The first, t = 0, is
    // applied at the start and moves nothing; frames 1 to 50 apply the rest, and frame 51 ends the
    // sequence.
    const SequenceRunner::Id id = owner->StartSequence(UI_Animation::Move(&movable, finish));
    EXPECT_EQ(movable.position(), glm::vec3(0.0f, 2.0f, 0.0f)) << "the first step is at t = 0";
    std::vector<float> xs;
    int frames = 0;
    while (Running(id) && frames < 200) {
        loop->RunFrame(0.02f);
        ++frames;
        xs.push_back(movable.position().x);
    }
    EXPECT_EQ(frames, 51);
    // Each step takes t of the remaining way: 0.02 of 10, then 0.04 of the 9.8 left, ...
    ASSERT_GE(xs.size(), 3u);
    EXPECT_NEAR(xs[0], 0.2f, 1e-4f);
    // After the first frame 9.8 of the 10 units are left, and 0.04 of that is 0.392, which gives
    // 0.592.
    EXPECT_NEAR(xs[1], 0.2f + 9.8f * 0.04f, 1e-4f);
    EXPECT_LT(xs[0], xs[1] - xs[0]) << "it starts slowly";
    // The last t is 1 and takes the whole of the remaining way, so the glide lands on the finish
    // and does not just come near it.
    EXPECT_NEAR(movable.position().x, finish.x, 1e-3f);
    EXPECT_NEAR(movable.position().z, finish.z, 1e-3f);
}

TEST_F(AnimationFixture, MoveKeepsTickingToItsEndAfterItsNodeIsDestroyed) {
    Node& movable = root->AddChild("Movable");
    const SequenceRunner::Id id = owner->StartSequence(UI_Animation::Move(&movable, glm::vec3(5.0f)));
    for (int i = 0; i < 10; ++i) {
        loop->RunFrame(0.02f);
    }
    // Unlike the fades, the move does not end with its target: it skips the missing node and keeps
    // counting.
    scene->Destroy(&movable);
    int frames = 0;
    while (Running(id) && frames < 200) {
        loop->RunFrame(0.02f);
        ++frames;
    }
    // Ten frames ran before the node was destroyed, and 10 + 41 = 51, the same length as an
    // undisturbed glide.
    EXPECT_EQ(frames, 41) << "the glide's 51 steps run whether or not its node is there";
}

} // namespace
