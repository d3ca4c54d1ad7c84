// Scene reload through the builder, and references that must test empty however their
// target went.

#include "SceneFixture.h"

#include "platform/core/Ref.h"

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

// Counts itself into a sequence pass every frame while it runs.
Sequence Tick(int& ticks) {
    // The loop has no exit of its own; the sequence ends when its owner goes. Since ticks is held
    // by reference, the counter must outlive the sequence.
    for (;;) {
        ++ticks;
        co_await WaitNextFrame();
    }
}

class Reloading : public SceneTest {
protected:
    Reloading() {
        scene.SetBuilder([this](Scene& s) {
            ++builds;
            Node& level = s.CreateRoot("Level");
            // The build number in the tag shows which build a logged line belongs to: level1 from
            // the constructor, level2 after the first reload.
            AddProbe(level, "level" + std::to_string(builds));
            Node& enemy = s.CreateTemplate("Enemy");
            AddProbe(enemy, "enemy");
        });
        scene.Build();
        // Created outside the builder, so a reload would not make it again. Only the survive flag
        // keeps it in the scene.
        keeper = &scene.CreateRoot("Keeper");
        keeper->SetSurviveReload(true);
        keeperProbe = &AddProbe(*keeper, "keeper");
        // Uses up the pending Start calls, so the tests begin with a clean log and running
        // components.
        Frame();
        log.Clear();
    }
    int builds = 0;
    Node* keeper = nullptr;
    Probe* keeperProbe = nullptr;
};

} // namespace

TEST_F(Reloading, AReloadRunsAtTheEndOfTheFrameAndRebuildsAllButSurvivors) {
    Ref<Node> oldLevel(scene.Find("Level"));
    Ref<Node> oldTemplate(scene.GetTemplate("Enemy"));
    Ref<Probe> oldProbe(oldLevel->GetComponent<Probe>());
    scene.RequestReload();
    EXPECT_TRUE(oldLevel) << "nothing happens before the end of the frame";
    Frame();
    EXPECT_EQ(builds, 2);
    // The Build call in the fixture raised builds but does not count as a reload, hence 2 builds
    // and 1 reload.
    EXPECT_EQ(scene.reloadCount(), 1u);
    EXPECT_FALSE(scene.reloadRequested());
    EXPECT_FALSE(oldLevel);
    EXPECT_FALSE(oldProbe);
    EXPECT_FALSE(oldTemplate);
    ASSERT_NE(scene.Find("Level"), nullptr);
    EXPECT_NE(scene.GetTemplate("Enemy"), nullptr);
    EXPECT_EQ(scene.Find("Keeper"), keeper);
    // The old level went out after the frame's updates; the new one woke at the reload.
    EXPECT_EQ(log.WithoutFixed(),
              (Lines{"level1.Update", "keeper.Update", "level1.LateUpdate", "keeper.LateUpdate",
                     "level1.OnDisable", "level1.OnDestroy", "level2.Awake", "level2.OnEnable"}));
    log.Clear();
    Frame();
    // keeper now updates before the level, the reverse of the old order, because level2 was
    // enabled after it.
    EXPECT_EQ(log.Only({"Start", "Update"}), (Lines{"level2.Start", "keeper.Update", "level2.Update"}));
}

TEST_F(Reloading, ASurvivorsSequencesDelayedCallsAndDelayedDestroysGoOn) {
    int survivorTicks = 0;
    int levelTicks = 0;
    int calls = 0;
    keeperProbe->RegisterCall("Ping", [&] { ++calls; });
    keeperProbe->InvokeRepeating("Ping", 0.0f, 0.01f);
    keeperProbe->StartSequence(Tick(survivorTicks));
    scene.Find("Level")->GetComponent<Probe>()->StartSequence(Tick(levelTicks));
    Node& doomed = scene.CreateRoot("Doomed");
    doomed.SetSurviveReload(true);
    scene.Destroy(&doomed, 0.5f);
    Ref<Node> doomedRef(&doomed);
    scene.RequestReload();
    Frame();
    // Taken after the reload frame, so the test does not depend on whether the old level still
    // ticked in it.
    const int levelAtReload = levelTicks;
    const int callsAtReload = calls;
    Frames(5);
    EXPECT_EQ(levelTicks, levelAtReload) << "the old level's sequence ended with it";
    // One tick at StartSequence, one in the reload frame and five in the frames after it.
    EXPECT_EQ(survivorTicks, 7);
    // Five frames last about 0.083 s, enough for eight intervals of 0.01 s, yet five calls are
    // expected: a repeating call runs at most once a frame.
    EXPECT_EQ(calls, callsAtReload + 5);
    EXPECT_TRUE(doomedRef);
    // Six frames so far make 0.1 s, short of the 0.5 s delay. Thirty more bring it to 0.6 s.
    Frames(30);
    EXPECT_FALSE(doomedRef) << "the survivor's delayed destroy still happens";
}

TEST_F(Reloading, AReloadRequestedDuringTheBuildRunsAtTheNextFrameEnd) {
    scene.SetBuilder([this](Scene& s) {
        ++builds;
        s.CreateRoot("Level");
        if (builds == 2) {
            // Asked for while a reload is in progress. The request must neither be dropped when
            // that reload finishes nor start another in the same frame. The third build makes no
            // request, so the count stops at 3.
            s.RequestReload();
        }
    });
    scene.RequestReload();
    Frame();
    EXPECT_EQ(builds, 2);
    Frame();
    EXPECT_EQ(builds, 3);
    Frame();
    EXPECT_EQ(builds, 3);
    std::size_t levels = 0;
    for (const auto& root : scene.roots()) {
        levels += root->name() == "Level";
    }
    EXPECT_EQ(levels, 1u);
}

TEST_F(Reloading, ReferencesTestEmptyAtOnceHoweverTheTargetGoes) {
    Node& level = *scene.Find("Level");
    Node& child = level.AddChild("Child");
    Probe& deep = AddProbe(child, "deep");
    Node& other = scene.CreateRoot("Other");
    Probe& immediate = AddProbe(other, "immediate");
    Ref<Node> childRef(&child);
    Ref<Probe> deepRef(&deep);
    Ref<Probe> immediateRef(&immediate);
    Ref<Node> otherRef(&other);

    scene.Destroy(&level);
    // Destroy marks the whole subtree at once, although the memory is released only at the end of
    // the frame.
    EXPECT_FALSE(childRef) << "a child of a destroyed node, before the end of the frame";
    EXPECT_FALSE(deepRef);
    EXPECT_EQ(scene.Find("Level"), nullptr);
    // Removes only the component; its node stays, so otherRef still holds until the reload, which
    // other is not marked to survive.
    scene.DestroyImmediate(&immediate);
    EXPECT_FALSE(immediateRef);
    EXPECT_TRUE(otherRef);
    Frame();
    EXPECT_FALSE(childRef) << "and after it is freed";
    scene.RequestReload();
    Frame();
    EXPECT_FALSE(otherRef) << "and after a reload";
}
