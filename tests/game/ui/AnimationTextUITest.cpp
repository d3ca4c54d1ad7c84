/*
 * Runs number count-ups on labels and fill changes on images through whole frames, checking the
 * values shown, the completion callback and what ends a run early. The static WriteValue calls
 * share one host object, made on first use and reachable through a static handle, while
 * WriteValueLocal runs on the component it is called on. That difference decides what a run
 * outlives: the host is kept across a scene reload, but a local run stops when its own node is
 * switched off.
 */
#include "game/ui/AnimationTextUI.h"
#include "game/ui/AnimationFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

class AnimationTextUITest : public AnimationFixture {
protected:
    // The roots of this name in the scene.
    int Hosts() const {
        // A destroyed root can still be in the list, so it is skipped. Otherwise a replaced host
        // could be counted beside its successor.
        int count = 0;
        for (const auto& r : scene->roots()) {
            count += !r->IsDestroyed() && r->name() == AnimationTextUI::HostName;
        }
        return count;
    }
};

TEST_F(AnimationTextUITest, CountUpShowsTruncatedValuesFromItsFirstFrameAndEndsExactlyOnTheLast) {
    Text& label = Label("Kills");
    int completed = 0;
    AnimationTextUI::WriteValue(&label, "x", " kills", 0, 7, 1.0f, [&] { ++completed; });
    EXPECT_EQ(label.text, "x0 kills") << "the first value is shown at once";

    // Records a text only when it changes, so a skipped, repeated or backward value would make the
    // list differ from the expected one.
    std::vector<std::string> shown{label.text};
    // The count-up lasts 60 frames. The ten after it would reveal a value past 7 or a second
    // callback.
    for (int frame = 1; frame <= 70; ++frame) {
        Frames(1);
        if (label.text != shown.back()) {
            shown.push_back(label.text);
        }
        if (frame == 30) {
            // Half-way 3.5 is truncated, not rounded.
            EXPECT_EQ(label.text, "x3 kills");
        }
    }
    const std::vector<std::string> expected{"x0 kills", "x1 kills", "x2 kills", "x3 kills",
                                            "x4 kills", "x5 kills", "x6 kills", "x7 kills"};
    EXPECT_EQ(shown, expected) << "6 is shown up to the end, then exactly 7";
    EXPECT_EQ(completed, 1);
}

TEST_F(AnimationTextUITest, FillRunsToExactlyItsEndValueThenCallsBack) {
    Image& star = Picture("Star");
    bool completed = false;
    AnimationTextUI::WriteValue(&star, 0.25f, 0.75f, 0.5f, [&] { completed = true; });
    EXPECT_EQ(star.fillAmount(), 0.25f);
    Frames(15);
    // Half of the 30 frames have run, so the fill is half-way from 0.25 to 0.75. One frame moves
    // it by about 0.017, so the tolerance of 0.01 also catches a run that is a whole frame early
    // or late.
    EXPECT_NEAR(star.fillAmount(), 0.5f, 0.01f);
    EXPECT_FALSE(completed);
    Frames(20);
    // Compared exactly: the run must finish on the given end value, not on a sum that comes close
    // to it.
    EXPECT_EQ(star.fillAmount(), 0.75f);
    EXPECT_TRUE(completed);
}

TEST_F(AnimationTextUITest, ATargetDestroyedHalfWayEndsItWithoutTheCallback) {
    Text& label = Label("Coins");
    Image& star = Picture("Star");
    int completed = 0;
    AnimationTextUI::WriteValue(&label, "", "", 0, 100, 1.0f, [&] { ++completed; });
    AnimationTextUI::WriteValue(&star, 0.0f, 1.0f, 1.0f, [&] { ++completed; });
    Frames(30);
    scene->Destroy(&label.node());
    scene->Destroy(&star.node());
    // Takes the total to 90 frames, well past the 60 that both runs would have needed, so a late
    // callback would be noticed.
    Frames(60);
    EXPECT_EQ(completed, 0);
    // Shows that the sequences have really ended and aren't still waiting on the host for targets
    // that are gone.
    EXPECT_EQ(scene->sequences().CountOf(*AnimationTextUI::animationTextUI), 0u);
}

TEST_F(AnimationTextUITest, OneHostIsMadeOnFirstUseKeptAcrossReloadsAndMadeAnewOnceDestroyed) {
    EXPECT_FALSE(AnimationTextUI::animationTextUI);
    Text& a = Label("A");
    Text& b = Label("B");
    AnimationTextUI::WriteValue(&a, "", "", 0, 1, 0.1f, nullptr);
    // The second call must find the host made by the first, which is why one root is counted
    // below.
    AnimationTextUI::WriteValue(&b, "", "", 0, 1, 0.1f, nullptr);
    ASSERT_TRUE(AnimationTextUI::animationTextUI);
    Node& host = AnimationTextUI::animationTextUI->node();
    EXPECT_EQ(host.name(), "AnimationTextUI");
    EXPECT_EQ(host.parent(), nullptr);
    EXPECT_TRUE(host.surviveReload());
    EXPECT_EQ(Hosts(), 1);

    // The reference to the host must not be used after this. The static handle reads as empty once
    // the next frame has run, and the following WriteValue then makes a new host.
    scene->Destroy(&host);
    Frames(1);
    EXPECT_FALSE(AnimationTextUI::animationTextUI);
    AnimationTextUI::WriteValue(&a, "", "", 0, 1, 0.1f, nullptr);
    EXPECT_TRUE(AnimationTextUI::animationTextUI);
    EXPECT_EQ(Hosts(), 1);
}

TEST_F(AnimationTextUITest, CountUpsOutliveAReloadAndEndQuietlyWithTheScreenThatStartedThem) {
    // A scene whose builder makes one victory label; a reload makes it anew.
    scene->SetBuilder([](Scene& s) {
        Node& screen = s.CreateRoot("WinScreen");
        screen.AddComponent<Canvas>();
        screen.AddChild("Reward").AddComponent<Text>();
    });
    scene->Build();
    Text* reward = scene->Find("WinScreen/Reward")->GetComponent<Text>();
    // A label on a root kept across reloads, counting up at the same time.
    Node& kept = scene->CreateRoot("Overlay");
    // The builder doesn't make this root, so without the flag its label would be lost in the
    // reload and its count-up couldn't finish.
    kept.SetSurviveReload(true);
    Text& total = kept.AddChild("Total").AddComponent<Text>();

    int rewardDone = 0;
    int totalDone = 0;
    AnimationTextUI::WriteValue(reward, "", "", 0, 500, 1.0f, [&] { ++rewardDone; });
    AnimationTextUI::WriteValue(&total, "+", "", 0, 9, 1.0f, [&] { ++totalDone; });
    // A second handle to the same host, kept to prove after the reload that it is still alive and
    // wasn't replaced.
    Ref<AnimationTextUI> host = AnimationTextUI::animationTextUI;
    Frames(20);

    // The reload is asked for here and carried out by the next frame. From then on the old reward
    // pointer must not be used, so the new label is looked up again by its path.
    scene->RequestReload();
    Frames(1);
    ASSERT_EQ(scene->reloadCount(), 1u);
    EXPECT_TRUE(host) << "the host is kept";
    EXPECT_EQ(Hosts(), 1);
    Frames(60);
    EXPECT_EQ(rewardDone, 0) << "its label went with the old scene";
    EXPECT_EQ(totalDone, 1);
    EXPECT_EQ(total.text, "+9");

    // The new scene's label counts up on the same host.
    Text* fresh = scene->Find("WinScreen/Reward")->GetComponent<Text>();
    // Uses the same counter as the first reward run, which left it at 0, so the final 1 can come
    // only from this run. It needs 30 of the 40 frames.
    AnimationTextUI::WriteValue(fresh, "", "", 0, 500, 0.5f, [&] { ++rewardDone; });
    EXPECT_EQ(AnimationTextUI::animationTextUI, host);
    Frames(40);
    EXPECT_EQ(fresh->text, "500");
    EXPECT_EQ(rewardDone, 1);
}

TEST_F(AnimationTextUITest, LocalCountUpsRunOnTheirOwnComponentAndStopWithIt) {
    Node& panel = canvas->AddChild("Victory");
    auto& local = panel.AddComponent<AnimationTextUI>();
    Text& label = Label("Kills");
    bool completed = false;
    local.WriteValueLocal(&label, "", "", 0, 10, 1.0f, [&] { completed = true; });
    EXPECT_FALSE(AnimationTextUI::animationTextUI) << "no host for a local count-up";
    EXPECT_EQ(scene->sequences().CountOf(local), 1u);
    Frames(20);
    const std::string shown = label.text;
    // The label isn't a child of this panel and stays active. Its text therefore freezes because
    // the component running the count-up stopped, not because the label was hidden.
    panel.SetActive(false);
    Frames(60);
    EXPECT_EQ(label.text, shown);
    EXPECT_FALSE(completed);
}

TEST_F(AnimationTextUITest, ZeroLengthAndMissingTargetsAreHandledSilently) {
    Text& label = Label("Coins");
    bool completed = false;
    AnimationTextUI::WriteValue(&label, "", "", 3, 8, 0.0f, [&] { completed = true; });
    // With no duration the end value is written during the call itself, so 3 isn't left showing
    // for a frame. The callback is checked two frames later.
    EXPECT_EQ(label.text, "8");
    Frames(2);
    EXPECT_TRUE(completed);

    // A label that is gone, or one never put in a scene, starts nothing.
    AnimationTextUI::WriteValue(Ref<Text>(), "", "", 0, 1, 1.0f, nullptr);
    // This node belongs to no scene, so there is nowhere to find or make a host. Not even the
    // first value is written, though a normal call shows it at once.
    Node loose("Loose");
    Text& outside = loose.AddComponent<Text>();
    AnimationTextUI::WriteValue(&outside, "", "", 0, 1, 1.0f, nullptr);
    EXPECT_EQ(outside.text, "");
}

} // namespace
