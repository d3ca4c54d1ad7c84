// The lifecycle order written at the top of platform/scene/Component.h, checked with one
// recording component. Frames are 0.02 s long so that each runs exactly one fixed step.

#include "SceneFixture.h"

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

// Compares the callbacks that probes write to the fixture's shared log, as "tag.Callback", with
// the exact lines expected. Changes to a live tree log Awake, OnEnable and OnDisable at once,
// while Start, the updates and the callbacks of a destroyed tree come only when a frame is run.
// Many tests clear the log between phases, so that a comparison covers one phase; where it isn't
// cleared, the expected lines repeat the earlier ones and also prove that nothing ran twice.
constexpr float FixedStep = 0.02f;

class Lifecycle : public SceneTest {};

} // namespace

TEST_F(Lifecycle, AddedToALiveNodeItAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Node& root = scene.CreateRoot("A");
    AddProbe(root, "a1");
    AddProbe(root, "a2");
    EXPECT_EQ(log.lines, (Lines{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable"}));
    log.Clear();
    Frame(FixedStep);
    // Each pass goes over all components before the next pass begins; no component runs through
    // its whole frame alone.
    EXPECT_EQ(log.lines, (Lines{"a1.Start", "a2.Start", "a1.FixedUpdate", "a2.FixedUpdate", "a1.Update",
                                "a2.Update", "a1.LateUpdate", "a2.LateUpdate"}));
    log.Clear();
    Frame(FixedStep);
    EXPECT_EQ(log.Only({"Start"}), Lines{}) << "Start runs once";
}

TEST_F(Lifecycle, ATreePutInPlayRunsParentsBeforeChildrenInAndOut) {
    auto tree = std::make_unique<Node>("P");
    AddProbe(*tree, "p1");
    Node& child = tree->AddChild("C");
    AddProbe(child, "c");
    // Added after the child's probe, yet expected before it: the order is all components of a
    // node, then its children, not the order in which they were added.
    AddProbe(*tree, "p2");
    Node& grandchild = child.AddChild("G");
    AddProbe(grandchild, "g");
    EXPECT_TRUE(log.lines.empty()) << "a tree out of play runs nothing";

    // Ownership moves to the scene but the nodes stay the same objects, so references taken while
    // building the tree remain valid.
    Node& root = scene.AddRoot(std::move(tree));
    EXPECT_EQ(log.lines, (Lines{"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "c.Awake", "c.OnEnable",
                                "g.Awake", "g.OnEnable"}));
    log.Clear();
    Frame(FixedStep);
    EXPECT_EQ(log.Only({"Start", "Update"}), (Lines{"p1.Start", "p2.Start", "c.Start", "g.Start", "p1.Update",
                                                    "p2.Update", "c.Update", "g.Update"}));
    log.Clear();
    scene.Destroy(&root);
    EXPECT_TRUE(log.lines.empty()) << "destroy callbacks wait for the end of the frame";
    // The expected log has no update lines, so a tree waiting to be destroyed is already left out
    // of this frame's passes.
    Frame(FixedStep);
    // The whole tree goes out first, then each part is destroyed.
    EXPECT_EQ(log.lines, (Lines{"p1.OnDisable", "p2.OnDisable", "c.OnDisable", "g.OnDisable", "p1.OnDestroy",
                                "p2.OnDestroy", "c.OnDestroy", "g.OnDestroy"}));
}

TEST_F(Lifecycle, AddedToAnInactiveNodeNothingRunsUntilItIsActivated) {
    Node& root = scene.CreateRoot("A");
    root.SetActive(false);
    Probe& probe = AddProbe(root, "a");
    Frames(3, FixedStep);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(probe.isActiveAndEnabled());
    root.SetActive(true);
    EXPECT_EQ(log.lines, (Lines{"a.Awake", "a.OnEnable"}));
    Frame(FixedStep);
    // The log was not cleared, so this also shows that the three idle frames left nothing to catch
    // up on: one Start and one round of updates.
    EXPECT_EQ(log.lines,
              (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ADestroyedComponentThatNeverAwokeGetsNoCallbacks) {
    Node& root = scene.CreateRoot("A");
    root.SetActive(false);
    Probe& probe = AddProbe(root, "a");
    scene.Destroy(&probe);
    // This frame carries out the destruction before the node is activated, so no probe is left to
    // awake. OnDestroy is missing too, because it is owed only to a component that had its Awake.
    Frame(FixedStep);
    root.SetActive(true);
    Frame(FixedStep);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Lifecycle, DisabledBeforeItsStartItStartsOnceWhenEnabledAgain) {
    Node& root = scene.CreateRoot("A");
    Probe& probe = AddProbe(root, "a");
    // Disabled after OnEnable but before any frame, so its Start is still owed and must wait until
    // it is enabled again.
    probe.SetEnabled(false);
    Frames(2, FixedStep);
    EXPECT_EQ(log.lines, (Lines{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    log.Clear();
    probe.SetEnabled(true);
    EXPECT_EQ(log.lines, (Lines{"a.OnEnable"}));
    Frame(FixedStep);
    EXPECT_EQ(log.lines, (Lines{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    log.Clear();
    // The same switch after the Start: the frame in between logs nothing, and enabling again
    // brings OnEnable and updates but no second Start.
    probe.SetEnabled(false);
    Frame(FixedStep);
    probe.SetEnabled(true);
    Frame(FixedStep);
    EXPECT_EQ(log.lines, (Lines{"a.OnDisable", "a.OnEnable", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledAndEnabledAgainBeforeTheStartPassItStartsOnce) {
    Node& root = scene.CreateRoot("A");
    Probe& probe = AddProbe(root, "a");
    probe.SetEnabled(false);
    // The probe has now been enabled twice before a single start pass; if it were queued once for
    // each, a second Start would show.
    probe.SetEnabled(true);
    Frames(2, FixedStep);
    EXPECT_EQ(log.Only({"Start"}), Lines{"a.Start"});
}

TEST_F(Lifecycle, AComponentAddedDisabledAwakesButIsNotEnabled) {
    Node& root = scene.CreateRoot("A");
    root.SetActive(false);
    Probe& probe = AddProbe(root, "a");
    probe.SetEnabled(false);
    root.SetActive(true);
    Frame(FixedStep);
    // Awake depends on the node being active, while OnEnable, Start and the updates also need the
    // component to be enabled.
    EXPECT_EQ(log.lines, Lines{"a.Awake"});
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesOnlyActiveChildren) {
    Node& root = scene.CreateRoot("P");
    AddProbe(root, "p");
    Node& on = root.AddChild("On");
    AddProbe(on, "on");
    Node& off = root.AddChild("Off");
    AddProbe(off, "off");
    // Its probe awoke when it was added and is disabled here; the log is cleared later, so those
    // lines don't reach the comparisons below.
    off.SetActive(false);
    Frame(FixedStep);
    log.Clear();

    root.SetActive(false);
    // The "off" probe is missing because it was disabled already, and OnDisable is not sent twice.
    EXPECT_EQ(log.lines, (Lines{"p.OnDisable", "on.OnDisable"}));
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(on.activeInHierarchy());
    Frames(2, FixedStep);
    EXPECT_EQ(log.lines.size(), 2u) << "no updates while inactive";
    log.Clear();

    root.SetActive(true);
    // The "Off" node keeps its own inactive flag, so activating the parent passes it by.
    EXPECT_EQ(log.lines, (Lines{"p.OnEnable", "on.OnEnable"})) << "no second Awake";
    Frame(FixedStep);
    EXPECT_EQ(log.Only({"Start"}), Lines{}) << "no second Start";
    EXPECT_EQ(log.Only({"Update"}), (Lines{"p.Update", "on.Update"}));
}

TEST_F(Lifecycle, ACopyOfATemplateRunsTheLifecycleAndTheTemplateRunsNone) {
    Node& tmpl = scene.CreateTemplate("T");
    Probe& templateRoot = AddProbe(tmpl, "t");
    Probe& templateChild = AddProbe(tmpl.AddChild("C"), "tc");
    std::vector<const Probe*> called;
    // Records the probe handed to the callback and not a captured one. The copies carry these
    // handlers along, so the list tells whether a copy or the template ran.
    templateRoot.onAwake = [&](Probe& p) { called.push_back(&p); };
    templateChild.onUpdate = [&](Probe& p) { called.push_back(&p); };
    Frames(2, FixedStep);
    EXPECT_TRUE(log.lines.empty());

    Node& copy = scene.Instantiate(tmpl);
    EXPECT_EQ(log.lines, (Lines{"t.Awake", "t.OnEnable", "tc.Awake", "tc.OnEnable"}));
    Frame(FixedStep);
    for (const Probe* p : called) {
        EXPECT_NE(p, &templateRoot);
        EXPECT_NE(p, &templateChild);
    }
    // One Awake during Instantiate and one Update in the single frame make 2.
    EXPECT_EQ(called.size(), 2u) << "copy root's Awake, copy child's Update";
    EXPECT_EQ(copy.GetComponent<Probe>()->tag(), "t");
    EXPECT_FALSE(templateRoot.isActiveAndEnabled());
    // The template's two components would make this 4 if they were on the update list as well.
    EXPECT_EQ(scene.CountOnList(Component::UpdatePass), 2u) << "only the copy's two components";
}

TEST_F(Lifecycle, ATemplatesDisabledComponentAndInactiveChildAreCopiedSo) {
    Node& tmpl = scene.CreateTemplate("T");
    AddProbe(tmpl, "disabled").SetEnabled(false);
    Node& hidden = tmpl.AddChild("Hidden");
    AddProbe(hidden, "hidden");
    hidden.SetActive(false);
    Node& copy = scene.Instantiate(tmpl);
    // The copied component is disabled, so it gets Awake without OnEnable; the copied child is
    // inactive, so its probe doesn't even awake yet.
    EXPECT_EQ(log.lines, Lines{"disabled.Awake"});
    copy.Find("Hidden")->SetActive(true);
    EXPECT_EQ(log.lines, (Lines{"disabled.Awake", "hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(Lifecycle, AComponentAddedDuringUpdateStartsBeforeItsFirstUpdateAndGetsNoEarlierLateUpdate) {
    Node& root = scene.CreateRoot("A");
    Probe& a = AddProbe(root, "a");
    bool added = false;
    a.onUpdate = [&](Probe& self) {
        // Without this guard each Update would add another probe, and the second frame would not
        // match.
        if (!added) {
            added = true;
            AddProbe(self.node(), "b");
        }
    };
    Frame(FixedStep);
    // The new probe awakes inside a's Update, but it gets neither Update nor LateUpdate in the
    // frame that added it.
    EXPECT_EQ(log.lines, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "b.Awake",
                                "b.OnEnable", "a.LateUpdate"}));
    log.Clear();
    Frame(FixedStep);
    EXPECT_EQ(log.lines, (Lines{"b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, AComponentAddedInAFrameWithoutFixedStepStartsBeforeUpdate) {
    Node& root = scene.CreateRoot("A");
    AddProbe(root, "a");
    // Half of the 0.02 s step, so FixedUpdate is absent, and Start must not depend on a fixed step
    // being run.
    Frame(0.01f); // no fixed step yet
    EXPECT_EQ(log.lines, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, AComponentAddedInAwakeOfAnotherRunsItsOwnAwakeRightThere) {
    auto tree = std::make_unique<Node>("A");
    Probe& a = AddProbe(*tree, "a");
    a.onAwake = [&](Probe& self) { AddProbe(self.node(), "late"); };
    AddProbe(*tree, "b");
    scene.AddRoot(std::move(tree));
    EXPECT_EQ(log.lines,
              (Lines{"a.Awake", "late.Awake", "late.OnEnable", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    log.Clear();
    Frame(FixedStep);
    // Start follows the order of OnEnable and not that of adding: "late" was enabled inside a's
    // Awake, before "a" itself.
    EXPECT_EQ(log.Only({"Start"}), (Lines{"late.Start", "a.Start", "b.Start"}));
}

TEST_F(Lifecycle, DeactivatingTheNodeInAwakeStopsTheRestOfTheTreeFromGoingLive) {
    auto tree = std::make_unique<Node>("A");
    Probe& a = AddProbe(*tree, "a");
    a.onAwake = [](Probe& self) { self.node().SetActive(false); };
    AddProbe(*tree, "b");
    AddProbe(tree->AddChild("C"), "c");
    Node& root = scene.AddRoot(std::move(tree));
    // The node is inactive when a's Awake returns, so "a" gets no OnEnable, and "b" and "c" don't
    // awake at all.
    EXPECT_EQ(log.lines, Lines{"a.Awake"});
    a.onAwake = nullptr;
    root.SetActive(true);
    // The first line is the Awake from before. The second activation gives "a" only its OnEnable,
    // while "b" and "c" get their first Awake now.
    EXPECT_EQ(log.lines, (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(Lifecycle, MovingANodeUnderAnInactiveParentDisablesItAndBackEnablesIt) {
    Node& live = scene.CreateRoot("Live");
    Node& hidden = scene.CreateRoot("Hidden");
    hidden.SetActive(false);
    Node& mover = live.AddChild("Mover");
    AddProbe(mover, "m");
    log.Clear();
    ASSERT_TRUE(mover.SetParent(&hidden));
    EXPECT_EQ(log.lines, Lines{"m.OnDisable"});
    // A null parent makes the node a root of the scene instead of putting it back under "Live";
    // that is enough to enable it again.
    ASSERT_TRUE(mover.SetParent(nullptr));
    EXPECT_EQ(log.lines, (Lines{"m.OnDisable", "m.OnEnable"}));
    EXPECT_EQ(scene.Find("Mover"), &mover);
}
