#include "ScenePhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace Fenwold::Testing {
namespace {

// A unit-radius trigger sphere "Zone" at the origin and a solid box "Crate" moved in
// and out of it, each with a probe.
class SceneTriggers : public ScenePhysicsTest {
protected:
    SceneTriggers() {
        zone.AddComponent<SphereCollider>(1.0f).SetTrigger(true);
        Probe(zone, "zone");
        crate.AddComponent<BoxCollider>(glm::vec3(1.0f));
        Probe(crate, "crate");
    }

    Node& zone = Place("Zone", {0, 0, 0});
    Node& crate = Place("Crate", {10, 0, 0});
};

TEST_F(SceneTriggers, EnterOnceStayWhileOverlappingExitWhenApart) {
    EXPECT_EQ(Frame(), Lines{});
    crate.SetPosition({1.2f, 0, 0}); // the box face at 0.7 is inside the sphere
    EXPECT_EQ(Frame(), (Lines{"zone.Enter(Crate)", "crate.Enter(Zone)"}));
    EXPECT_EQ(Frame(), (Lines{"zone.Stay(Crate)", "crate.Stay(Zone)"}));
    crate.SetPosition({0, 0.5f, 0});
    EXPECT_EQ(Frame(), (Lines{"zone.Stay(Crate)", "crate.Stay(Zone)"}));
    crate.SetPosition({3, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"zone.Exit(Crate)", "crate.Exit(Zone)"}));
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(SceneTriggers, TheNodesTransformIsPushedBeforeEachStepScaleAndParentIncluded) {
    // The crate under a parent that is moved and scaled: only the parent changes.
    Node& holder = Place("Holder", {20, 0, 0});
    crate.SetParent(&holder, false);
    crate.SetLocalPosition({0, 0, 0});
    EXPECT_EQ(Frame(), Lines{});
    holder.SetPosition({1.6f, 0, 0});
    EXPECT_EQ(Frame(), Lines{}) << "a unit box at 1.6 reaches 1.1: outside the sphere";
    holder.SetLocalScale(glm::vec3(2.0f));
    EXPECT_EQ(Frame(), (Lines{"zone.Enter(Crate)", "crate.Enter(Zone)"})) << "scaled to 2, it reaches 0.6";
}

TEST_F(SceneTriggers, TwoSolidCollidersReportNothing) {
    zone.GetComponent<Collider>()->SetTrigger(false);
    crate.SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(Frame(), Lines{});
    // Turned back into a trigger while overlapping: a new contact starts.
    zone.GetComponent<Collider>()->SetTrigger(true);
    EXPECT_EQ(Frame(), (Lines{"zone.Enter(Crate)", "crate.Enter(Zone)"}));
    zone.GetComponent<Collider>()->SetTrigger(false);
    EXPECT_EQ(Frame(), (Lines{"zone.Exit(Crate)", "crate.Exit(Zone)"})) << "both still in the world";
}

// Ways of taking the crate out while it overlaps; none gives an Exit or anything after.
struct TakeOut {
    std::string name;
    std::function<void(Scene&, Node&)> out;
    // Puts it back in, when the way allows; nullptr for destroys.
    std::function<void(Node&)> back;
};

void PrintTo(const TakeOut& c, std::ostream* out) {
    *out << c.name;
}

class SceneTriggersTakenOut : public SceneTriggers, public ::testing::WithParamInterface<TakeOut> {};

TEST_P(SceneTriggersTakenOut, NothingAfterTheColliderLeavesAndEnterWhenItComesBack) {
    const TakeOut& c = GetParam();
    crate.SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"zone.Enter(Crate)", "crate.Enter(Zone)"}));
    c.out(*scene, crate);
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(physics->ColliderCount(), 1u);
    if (c.back) {
        c.back(crate);
        EXPECT_EQ(Frame(), (Lines{"zone.Enter(Crate)", "crate.Enter(Zone)"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SceneTriggersTakenOut,
    ::testing::Values(TakeOut{"ColliderDisabled",
                              [](Scene&, Node& n) { n.GetComponent<Collider>()->SetEnabled(false); },
                              [](Node& n) { n.GetComponent<Collider>()->SetEnabled(true); }},
                      TakeOut{"NodeDeactivated", [](Scene&, Node& n) { n.SetActive(false); },
                              [](Node& n) { n.SetActive(true); }},
                      TakeOut{"ColliderDestroyed",
                              [](Scene& s, Node& n) { s.Destroy(n.GetComponent<Collider>()); }, nullptr},
                      TakeOut{"NodeDestroyed", [](Scene& s, Node& n) { s.Destroy(&n); }, nullptr}),
    [](const auto& info) { return info.param.name; });

TEST_F(SceneTriggers, AColliderDestroyedInAFrameIsOutBeforeTheNextStep) {
    // Destroyed during an update, before the end-of-frame flush: the next step runs in a
    // later frame, but a query in the same frame must already miss it.
    crate.SetPosition({0.5f, 0, 0});
    scene->Destroy(&crate);
    EXPECT_FALSE(physics->Raycast({{0.5f, 5, 0}, {0, -1, 0}}, 10, AllLayers, false).has_value());
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(SceneTriggers, ACallbackDestroyingTheOtherNodeEndsThatPairAtOnce) {
    // Two crates overlap the zone; the zone's probe destroys the first one it meets. The
    // destroyed crate gets nothing; the zone's second component never hears of it; the
    // other crate's pair goes on as usual.
    Node& second = Place("Second", {-0.5f, 0, 0});
    second.AddComponent<BoxCollider>(glm::vec3(1.0f));
    Probe(second, "second");
    zone.GetComponent<ContactProbe>()->onEnter = [this](ContactProbe&, Collider& other) {
        if (other.node().name() == "Crate") {
            scene->Destroy(&other.node());
        }
    };
    Probe(zone, "zone2");
    crate.SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"zone.Enter(Crate)", "zone.Enter(Second)", "zone2.Enter(Second)",
                              "second.Enter(Zone)"}));
    EXPECT_EQ(Frame(), (Lines{"zone.Stay(Second)", "zone2.Stay(Second)", "second.Stay(Zone)"}));
}

TEST_F(SceneTriggers, ACallbackDestroyingItsOwnNodeSilencesItsOtherComponents) {
    Probe(crate, "crate2");
    crate.GetComponent<ContactProbe>()->onEnter = [this](ContactProbe& self, Collider&) {
        scene->Destroy(&self.node());
    };
    crate.SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"zone.Enter(Crate)", "crate.Enter(Zone)"}));
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(SceneTriggers, ACallbackDisablingAColliderStopsThePairButNotOtherPairs) {
    // The way a creature's death takes its box collider away inside a hit.
    Node& second = Place("Second", {-0.5f, 0, 0});
    second.AddComponent<BoxCollider>(glm::vec3(1.0f));
    Probe(second, "second");
    zone.GetComponent<ContactProbe>()->onEnter = [](ContactProbe& self, Collider&) {
        self.node().GetComponent<Collider>()->SetEnabled(false);
    };
    crate.SetPosition({0.5f, 0, 0});
    // Ids: zone 1, crate 2, second 3. The first pair delivered disables the zone.
    EXPECT_EQ(Frame(), Lines{"zone.Enter(Crate)"});
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(SceneTriggers, DisabledComponentsHearNothingAndCollidersMadeInACallbackJoinNextStep) {
    zone.GetComponent<ContactProbe>()->SetEnabled(false);
    crate.GetComponent<ContactProbe>()->onEnter = [this](ContactProbe&, Collider&) {
        Node& spawned = Place("Spawned", {0, 0, 0});
        spawned.AddComponent<SphereCollider>(0.3f);
        Probe(spawned, "spawned");
    };
    crate.SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Frame(), Lines{"crate.Enter(Zone)"});
    EXPECT_EQ(Frame(), (Lines{"crate.Stay(Zone)", "spawned.Enter(Zone)"}));
}

// Pick-ups heaped on one spot: triggers with nothing on their nodes that listens. Pairs
// among them would grow as the square of the heap; those with a listener are all heard.
TEST_F(SceneTriggers, AHeapOfUnheardTriggersIsStillHeardByEveryListenerItTouches) {
    constexpr int heap = 2000;
    for (int i = 0; i < heap; ++i) {
        Place("Heap", {0.2f, 0, 0}).AddComponent<SphereCollider>(0.5f).SetTrigger(true);
    }
    crate.SetPosition({0.5f, 0, 0});
    const Lines lines = Frame();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "zone.Enter(Heap)"), heap);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "crate.Enter(Heap)"), heap);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "zone.Enter(Crate)"), 1);
    EXPECT_EQ(lines.size(), std::size_t(2 * heap + 2));
}

// Two overlapping triggers that nobody hears form no pair; a listener that joins one of
// them meets the other as a new contact, and one that leaves takes the pair with it.
TEST_F(SceneTriggers, AListenerJoiningAnUnheardPairHearsItEnterFromTheNextStep) {
    Node& a = Place("A", {20, 0, 0});
    a.AddComponent<SphereCollider>(1.0f).SetTrigger(true);
    Node& b = Place("B", {20.5f, 0, 0});
    b.AddComponent<SphereCollider>(1.0f).SetTrigger(true);
    EXPECT_EQ(Frame(), Lines{});
    ContactProbe& first = Probe(a, "a");
    EXPECT_EQ(Frame(), Lines{"a.Enter(B)"});
    EXPECT_EQ(Frame(), Lines{"a.Stay(B)"});
    scene->Destroy(&first);
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(Frame(), Lines{});
    Probe(b, "b");
    EXPECT_EQ(Frame(), Lines{"b.Enter(A)"});
}

// Components that override only some of the trigger callbacks, on one node: each phase
// reaches exactly the components that hear it, in the order they were added.
class StayOnly : public ComponentOf<StayOnly> {
public:
    explicit StayOnly(Lines& log) : _log(&log) {}
    void OnTriggerStay(Collider& other) override {
        _log->push_back("stayOnly.Stay(" + other.node().name() + ")");
    }

private:
    Lines* _log = nullptr;
};
class EnterExitOnly : public ComponentOf<EnterExitOnly> {
public:
    explicit EnterExitOnly(Lines& log) : _log(&log) {}
    void OnTriggerEnter(Collider& other) override {
        _log->push_back("edges.Enter(" + other.node().name() + ")");
    }
    void OnTriggerExit(Collider& other) override {
        _log->push_back("edges.Exit(" + other.node().name() + ")");
    }

private:
    Lines* _log = nullptr;
};

TEST_F(SceneTriggers, EachPhaseReachesTheComponentsThatHearIt) {
    Node& gate = Place("Gate", {20, 0, 0});
    gate.AddComponent<SphereCollider>(1.0f).SetTrigger(true);
    gate.AddComponent<StayOnly>(log);
    gate.AddComponent<EnterExitOnly>(log);
    Probe(gate, "gate");
    Node& cart = Place("Cart", {30, 0, 0});
    cart.AddComponent<BoxCollider>(glm::vec3(1.0f));

    cart.SetPosition({20.5f, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"edges.Enter(Cart)", "gate.Enter(Cart)"}));
    EXPECT_EQ(Frame(), (Lines{"stayOnly.Stay(Cart)", "gate.Stay(Cart)"}));
    EXPECT_EQ(Frame(), (Lines{"stayOnly.Stay(Cart)", "gate.Stay(Cart)"}));
    cart.SetPosition({30, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"edges.Exit(Cart)", "gate.Exit(Cart)"}));
}

TEST_F(SceneTriggers, TemplateCopiesRegisterAsTheirOwnCollidersAndTemplatesNever) {
    Node& shell = scene->CreateTemplate("Shell");
    shell.AddComponent<SphereCollider>(0.25f).SetTrigger(true);
    Probe(shell, "shell");
    Frame();
    EXPECT_EQ(physics->ColliderCount(), 2u) << "zone and crate only";
    Node& a = scene->Instantiate(shell, {0.5f, 0, 0}, glm::quat(1, 0, 0, 0));
    Node& b = scene->Instantiate(shell, {9.5f, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(physics->ColliderCount(), 4u);
    EXPECT_NE(a.GetComponent<Collider>()->id(), b.GetComponent<Collider>()->id());
    EXPECT_FALSE(shell.GetComponent<Collider>()->registered());
    EXPECT_EQ(Frame(),
              (Lines{"zone.Enter(Shell)", "shell.Enter(Zone)", "crate.Enter(Shell)", "shell.Enter(Crate)"}));
}

TEST_F(SceneTriggers, AServiceMadeLaterTakesInTheLiveColliders) {
    Scene other;
    Node& root = other.CreateRoot("Root");
    root.AddComponent<BoxCollider>();
    Node& off = root.AddChild("Off");
    off.AddComponent<SphereCollider>().SetEnabled(false);
    root.AddChild("Inactive").AddComponent<SphereCollider>();
    root.Find("Inactive")->SetActive(false);
    EXPECT_FALSE(root.GetComponent<Collider>()->registered());
    {
        PhysicsService late(other);
        EXPECT_EQ(late.ColliderCount(), 1u);
        EXPECT_EQ(root.GetComponent<Collider>()->service(), &late);
        off.GetComponent<Collider>()->SetEnabled(true);
        EXPECT_EQ(late.ColliderCount(), 2u);
    }
    EXPECT_FALSE(root.GetComponent<Collider>()->registered()) << "outlived its service";
    root.GetComponent<Collider>()->SetEnabled(false); // no world to leave: harmless
}

TEST_F(SceneTriggers, ABodyFliesThroughTheTriggerAndCarriesItsNode) {
    // Solid shell with a velocity body, 25 units per second: 0.5 per step.
    Node& shell = Place("Shell", {-3, 0, 0});
    shell.AddComponent<SphereCollider>(0.1f);
    Rigidbody& body = shell.AddComponent<Rigidbody>();
    body.SetVelocity({25, 0, 0});
    Probe(shell, "shell");
    Lines phases;
    for (int i = 0; i < 12; ++i) {
        for (const std::string& line : Frame()) {
            if (line.rfind("shell.", 0) == 0) {
                phases.push_back(line);
            }
        }
    }
    // Steps put it at -2.5, -2, ... 3: inside the unit sphere (radius 1.1 with its own) from -1 to 1.
    EXPECT_EQ(phases, (Lines{"shell.Enter(Zone)", "shell.Stay(Zone)", "shell.Stay(Zone)", "shell.Stay(Zone)",
                             "shell.Stay(Zone)", "shell.Exit(Zone)"}));
    EXPECT_NEAR(shell.position().x, 3.0f, 1e-4f);

    // Kinematic: it goes only where the node is put.
    body.SetKinematic(true);
    Frame();
    EXPECT_NEAR(shell.position().x, 3.0f, 1e-4f);
    EXPECT_EQ(body.velocity(), glm::vec3(25, 0, 0));
    body.SetKinematic(false);
    body.SetUseGravity(true);
    Frame();
    EXPECT_LT(shell.position().y, 0.0f);
    EXPECT_LT(body.velocity().y, 0.0f);
}

} // namespace
} // namespace Fenwold::Testing
