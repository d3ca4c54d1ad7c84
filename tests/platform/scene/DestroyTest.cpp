// Destroys in the middle of passes, deferred, delayed and immediate. Run under the
// sanitizers: a destroy that frees memory a loop still walks shows up as a use after free.

#include "SceneFixture.h"

#include "platform/core/Ref.h"

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

class Destroying : public SceneTest {
protected:
    // Root "A" with probes a and b, started.
    Destroying() : root(scene.CreateRoot("A")), a(AddProbe(root, "a")), b(AddProbe(root, "b")) {
        // The frame gets Awake, OnEnable and Start out of the way, and the cleared log then holds
        // nothing but what a test causes itself.
        Frame();
        log.Clear();
    }
    Node& root;
    Probe& a;
    Probe& b;
};

} // namespace

// b is destroyed before the pass reaches it, so it gets neither Update nor LateUpdate. Its
// OnDisable and OnDestroy wait until after a's LateUpdate, at the end of the frame.
TEST_F(Destroying, AnUpdateThatDestroysALaterComponentSkipsItsUpdateThatPass) {
    Ref<Probe> ref(&b);
    a.onUpdate = [&](Probe&) { scene.Destroy(&b); };
    Frame();
    EXPECT_FALSE(ref) << "empty from the moment of the destroy";
    EXPECT_EQ(log.WithoutFixed(), (Lines{"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(root.GetComponent<Probe>(), &a);
    EXPECT_EQ(root.components().size(), 1u) << "freed at the end of the frame";
}

// A component may destroy itself from its own Update: the object stays usable until the callback
// returns, loses its LateUpdate and gets its closing callbacks after b's LateUpdate.
TEST_F(Destroying, DestroyingItselfEndsItsFrameButNotTheOthers) {
    a.onUpdate = [&](Probe& self) {
        scene.Destroy(&self);
        EXPECT_TRUE(self.IsDestroyed());
        EXPECT_FALSE(self.isActiveAndEnabled());
    };
    Frame();
    EXPECT_EQ(log.WithoutFixed(),
              (Lines{"a.Update", "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Destroying, AChildThatDestroysItsParentGoesWithIt) {
    Node& child = root.AddChild("C");
    Probe& c = AddProbe(child, "c");
    Node& sibling = root.AddChild("S");
    AddProbe(sibling, "s");
    Frame();
    log.Clear();
    // root is destroyed from two levels inside its own subtree. a, b and c have updated by then, s
    // has not and is skipped, and no LateUpdate follows for any of them.
    c.onUpdate = [&](Probe& self) { scene.Destroy(self.node().parent()); };
    Ref<Node> childRef(&child);
    Frame();
    EXPECT_FALSE(childRef);
    // The whole subtree is disabled, in tree order, before the first OnDestroy runs. An OnDestroy
    // therefore finds its relatives disabled but not yet gone.
    EXPECT_EQ(log.WithoutFixed(),
              (Lines{"a.Update", "b.Update", "c.Update", "a.OnDisable", "b.OnDisable", "c.OnDisable",
                     "s.OnDisable", "a.OnDestroy", "b.OnDestroy", "c.OnDestroy", "s.OnDestroy"}));
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(Destroying, OnDestroyMayDestroyMoreWhichGoesInTheSameFrame) {
    Node& other = scene.CreateRoot("Other");
    AddProbe(other, "o");
    // Asks for another destroy while the end-of-frame destroys are already being worked through.
    // That work has to go on until no request is left, or o would last one frame longer.
    a.onDestroy = [&](Probe&) { scene.Destroy(&other); };
    Frame();
    log.Clear();
    scene.Destroy(&a);
    Frame();
    EXPECT_EQ(log.Only({"OnDestroy"}), (Lines{"a.OnDestroy", "o.OnDestroy"}));
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0].get(), &root);
}

TEST_F(Destroying, DestroyingTwiceOrThroughTheNodeToo_RunsTheCallbacksOnce) {
    scene.Destroy(&b);
    scene.Destroy(&b);
    scene.Destroy(&b, 0.5f);
    scene.Destroy(&root);
    scene.Destroy(&root);
    scene.DestroyImmediate(&root);
    // Forty frames at 60 a second are about 0.67 s, enough for the 0.5 s request on b to come due
    // and find its target gone.
    Frames(40);
    EXPECT_EQ(log.WithoutFixed(), (Lines{"b.OnDisable", "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Destroying, AnInactiveNodeGetsOnlyOnDestroy) {
    root.SetActive(false);
    // Drops the OnDisable lines of the deactivation itself. Being disabled already, the probes are
    // not disabled again when the node goes.
    log.Clear();
    scene.Destroy(&root);
    Frame();
    EXPECT_EQ(log.WithoutFixed(), (Lines{"a.OnDestroy", "b.OnDestroy"}));
}

TEST_F(Destroying, ANodeDestroyedInTheMiddleOfTheTreeGoesAloneWithItsSubtree) {
    Node& child = root.AddChild("C");
    AddProbe(child, "c");
    AddProbe(child.AddChild("G"), "g");
    Node& keep = root.AddChild("K");
    AddProbe(keep, "k");
    Frame();
    log.Clear();
    scene.Destroy(&child);
    Frame();
    // g belongs to a grandchild and goes along with c, while k, on the next child, still updates
    // in that same frame.
    EXPECT_EQ(log.Only({"Update", "OnDestroy"}),
              (Lines{"a.Update", "b.Update", "k.Update", "c.OnDestroy", "g.OnDestroy"}));
    ASSERT_EQ(root.childCount(), 1u);
    EXPECT_EQ(root.GetChild(0), &keep);
}

TEST_F(Destroying, DestroyImmediateInsideAPassRunsCallbacksAtOnceAndKeepsMemoryToTheEndOfTheFrame) {
    Node& child = root.AddChild("C");
    Probe& c = AddProbe(child, "c");
    Frame();
    log.Clear();
    a.onUpdate = [&](Probe& self) {
        scene.DestroyImmediate(&b);     // later in this pass
        scene.DestroyImmediate(&child); // a whole later node
        // a is running its Update inside the node being destroyed. Its memory has to stay valid
        // until the end of the frame, or the two reads below would touch freed memory.
        scene.DestroyImmediate(&self.node());
        // Still readable after its own node is gone.
        EXPECT_TRUE(self.IsDestroyed());
        EXPECT_EQ(self.tag(), "a");
    };
    Ref<Probe> refC(&c);
    Frame();
    EXPECT_FALSE(refC);
    // Callbacks run in the order of the three calls, inside a.Update. b and c are gone when root
    // goes, so root's destroy adds only a's lines.
    EXPECT_EQ(log.WithoutFixed(), (Lines{"a.Update", "b.OnDisable", "b.OnDestroy", "c.OnDisable",
                                         "c.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(Destroying, DestroyImmediateOfAComponentRemovesItFromTheNodeAtOnce) {
    scene.DestroyImmediate(&a);
    EXPECT_EQ(log.WithoutFixed(), (Lines{"a.OnDisable", "a.OnDestroy"}));
    // No frame has run in between: outside a pass the component leaves the node's list straight
    // away, unlike with a deferred Destroy.
    EXPECT_EQ(root.components().size(), 1u);
    EXPECT_EQ(root.GetComponent<Probe>(), &b);
    Frame();
    EXPECT_EQ(log.Only({"Update"}), Lines{"b.Update"});
}

TEST_F(Destroying, DestroyImmediateOfAChildWhileItsParentGoesLiveSkipsIt) {
    root.SetActive(false);
    Node& child = root.AddChild("C");
    AddProbe(child, "c");
    a.onEnable = [&](Probe&) { scene.DestroyImmediate(&child); };
    log.Clear();
    root.SetActive(true);
    // a is enabled first and removes the child before the walk gets there. c never woke, so it
    // logs nothing, not even OnDestroy.
    EXPECT_EQ(log.WithoutFixed(), (Lines{"a.OnEnable", "b.OnEnable"}));
    Frame();
}

TEST_F(Destroying, OnDisableDuringADeactivationMayDestroyASibling) {
    a.onDisable = [&](Probe&) { scene.DestroyImmediate(&b); };
    root.SetActive(false);
    // b is disabled once, by its own destroy. The deactivation that is under way must notice this
    // and not disable it a second time.
    EXPECT_EQ(log.WithoutFixed(), (Lines{"a.OnDisable", "b.OnDisable", "b.OnDestroy"}));
    Frame();
}

TEST_F(Destroying, AwakeThatDestroysALaterSiblingKeepsItFromAwaking) {
    // Built outside the scene, so that nothing wakes until AddRoot and the hook on first is set in
    // time.
    auto tree = std::make_unique<Node>("T");
    Probe& first = AddProbe(*tree, "first");
    Probe& second = AddProbe(*tree, "second");
    first.onAwake = [&](Probe&) { scene.Destroy(&second); };
    scene.AddRoot(std::move(tree));
    Frame();
    // second was never awake, so it gets no OnDestroy either: the two callbacks come as a pair.
    EXPECT_EQ(log.Only({"Awake", "OnDestroy"}), Lines{"first.Awake"});
}

TEST_F(Destroying, DelayedDestroyWaitsForGameTimeAndHonoursTheTimeScale) {
    Ref<Node> ref(&root);
    Ref<Probe> refB(&b);
    Time::SetTimeScale(0.5f);
    scene.Destroy(&root, 1.0f); // one second of game time: two of real time
    scene.Destroy(&b, 0.25f);
    // A frame adds 1/120 s of game time at half speed: 29 frames make 0.242 s, and the thirtieth
    // reaches 0.25. In the same way 119 frames make 0.992 s for root and 120 make 1.
    Frames(29);
    EXPECT_TRUE(refB);
    Frame();
    EXPECT_FALSE(refB) << "0.25 s of game time after 30 frames at half speed";
    Frames(89);
    EXPECT_TRUE(ref);
    Frame();
    EXPECT_FALSE(ref) << "1 s of game time after 120 frames at half speed";
    EXPECT_EQ(log.Only({"OnDestroy"}), (Lines{"b.OnDestroy", "a.OnDestroy"}));
}

TEST_F(Destroying, DelayedDestroyNeverRunsAtTimeScaleZeroAndIsHarmlessForAnObjectAlreadyGone) {
    Time::SetTimeScale(0.0f);
    scene.Destroy(&b, 0.1f);
    Frames(30);
    EXPECT_FALSE(b.IsDestroyed());
    Time::SetTimeScale(1.0f);
    // When root is destroyed below, both delayed requests are still waiting. They come due within
    // the 30 frames, which are half a second, and must not touch a or b again.
    scene.Destroy(&a, 0.1f);
    scene.DestroyImmediate(&root);
    Frames(30);
    EXPECT_EQ(log.Only({"OnDestroy"}), (Lines{"a.OnDestroy", "b.OnDestroy"}));
}

TEST_F(Destroying, ADestroyedNodeCannotTakeOrLoseChildren) {
    Node& other = scene.CreateRoot("Other");
    Node& child = root.AddChild("C");
    AddProbe(other, "o");
    Frame();
    log.Clear();
    scene.Destroy(&root);
    // Either move would break the set that is about to go: the first would drag a live node into
    // it, the second would let one escape.
    EXPECT_FALSE(other.SetParent(&root)) << "moving a live node under a dying one";
    EXPECT_FALSE(child.SetParent(nullptr)) << "moving a dying node out of its dying parent";
    Frame();
    EXPECT_EQ(log.Only({"OnDestroy"}), (Lines{"a.OnDestroy", "b.OnDestroy"}));
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0].get(), &other);
    Frame();
    // One line for each of the two frames since the log was cleared. Both are o's, since root was
    // destroyed before the first of them.
    EXPECT_EQ(log.Only({"Update"}).size(), 2u) << "o keeps updating";
}

TEST_F(Destroying, ComponentsAndChildrenAddedToADyingNodeNeverRun) {
    scene.Destroy(&root);
    // root is only marked so far, so adding to it still works, but what is added takes over its
    // state: the reference is empty at once and no Awake follows.
    Probe& late = AddProbe(root, "late");
    Node& lateChild = root.AddChild("LateChild");
    AddProbe(lateChild, "lateChild");
    Ref<Probe> ref(&late);
    EXPECT_FALSE(ref) << "born dying";
    Frame();
    EXPECT_EQ(log.Only({"Awake", "Start", "Update"}), Lines{});
    EXPECT_FALSE(ref);
}

// Clearing ends everything the scene holds at once, as its destruction does, and leaves a
// scene that still works: the owner of its services tears the contents down this way
// while the services are still there.
TEST_F(Destroying, ClearingEndsEveryRootAndTemplateNowAndLeavesAWorkingScene) {
    Node& other = scene.CreateRoot("B");
    AddProbe(other, "o");
    Node& shape = scene.CreateTemplate("Shape");
    AddProbe(shape, "t");
    Frame();
    const Ref<Probe> refA(&a);
    // Still waiting when the scene is cleared, which is what makes the zero count afterwards mean
    // something.
    a.Invoke("Late", 0.1f);
    ASSERT_EQ(scene.delayedCalls().Count(), 1u);
    log.Clear();

    scene.Clear();
    EXPECT_FALSE(refA);
    EXPECT_TRUE(scene.roots().empty());
    EXPECT_EQ(scene.GetTemplate("Shape"), nullptr);
    // The template's probe t is missing from the list: it was never in play, so it ends without an
    // OnDestroy.
    EXPECT_EQ(log.Only({"OnDestroy"}), (Lines{"a.OnDestroy", "b.OnDestroy", "o.OnDestroy"}));
    EXPECT_EQ(scene.delayedCalls().Count(), 0u);

    log.Clear();
    AddProbe(scene.CreateRoot("C"), "c");
    // Ten frames are about 0.17 s and pass the 0.1 s at which the dropped call would have come
    // due.
    Frames(10);
    EXPECT_EQ(log.Only({"Awake", "Start"}), (Lines{"c.Awake", "c.Start"}));
    EXPECT_EQ(log.Only({"Update"}).size(), 10u) << "only the new root runs";
}
