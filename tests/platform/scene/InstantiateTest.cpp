// Copies of templates: components with their settings, references re-pointed into the
// copy, references to the outside kept, and the copy placed before it wakes.

#include "SceneFixture.h"

#include "platform/core/Ref.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

// References of every shape a game component holds.
class Linker : public ComponentOf<Linker> {
public:
    int setting = 0;
    Ref<Probe> sibling;          // a component on another node of the template
    std::vector<Ref<Probe>> all; // a list of them
    Ref<Node> top;               // the template's root node
    Ref<Linker> self;
    Ref<Node> outside;       // a live node out of the template
    Ref<Component> anyProbe; // a base-kind reference
};

// A hand-written copy that builds its references from temporaries and assignments.
class HandCopied : public ComponentOf<HandCopied> {
public:
    HandCopied() = default;
    // Each step is a way for a reference to change its address or die during the copy. Re-pointing
    // has to find where the references ended up, not where they were first made.
    HandCopied(const HandCopied& other) : ComponentOf(other) {
        auto scratch = std::make_unique<Ref<Probe>>(other.target);
        *scratch = nullptr;
        scratch.reset(); // a dead temporary: must not be re-pointed at the end of the copy
        // A local list whose references die when the constructor returns. Growing it by push_back
        // may also move the ones already in it.
        std::vector<Ref<Probe>> staging(other.list.begin(), other.list.end());
        staging.push_back(other.target);
        for (const Ref<Probe>& r : staging) {
            // Here too the list may move its elements as it grows. With one entry in the source it
            // ends with two: that entry, then the target.
            list.push_back(r);
        }
        target = other.target; // assigned, not copy-made
        // Made from a temporary of another reference type, so the link to the template has to
        // survive the conversion for this one to be re-pointed.
        asBase = Ref<Component>(other.target);
    }
    Ref<Probe> target;
    std::vector<Ref<Probe>> list;
    Ref<Component> asBase;
};

// Where its node stood when it woke.
class PlaceProbe : public ComponentOf<PlaceProbe> {
public:
    void Awake() override {
        awakePosition = node().position();
        awakeRotation = node().rotation();
    }
    // Starting values that no test expects: if Awake did not run, the position would not match and
    // the zero rotation would give a dot product of 0 instead of 1.
    glm::vec3 awakePosition{-1.0f};
    glm::quat awakeRotation{0.0f, 0.0f, 0.0f, 0.0f};
};

class Instantiating : public SceneTest {
protected:
    // Template "Squad": Linker on the root; children "A" and "B", each with a probe.
    Instantiating()
        : outside(scene.CreateRoot("Outside")), tmpl(scene.CreateTemplate("Squad")),
          linker(tmpl.AddComponent<Linker>()), a(AddProbe(tmpl.AddChild("A"), "a")),
          b(AddProbe(tmpl.AddChild("B"), "b")) {
        linker.setting = 7;
        linker.sibling = Ref<Probe>(&b);
        // The empty reference at the end keeps its place in the copy, so the list there has three
        // entries as well.
        linker.all = {Ref<Probe>(&a), Ref<Probe>(&b), Ref<Probe>()};
        linker.top = Ref<Node>(&tmpl);
        linker.self = Ref<Linker>(&linker);
        // The only reference that leaves the template, and so the one that the copy must keep as
        // it is.
        linker.outside = Ref<Node>(&outside);
        linker.anyProbe = Ref<Component>(&a);
    }
    Node& outside;
    Node& tmpl;
    Linker& linker;
    Probe& a;
    Probe& b;
};

} // namespace

TEST_F(Instantiating, ReferencesIntoTheTemplatePointIntoTheCopyAndOthersStay) {
    Node& copy = scene.Instantiate(tmpl);
    Linker* l = copy.GetComponent<Linker>();
    ASSERT_NE(l, &linker);
    Probe* copyA = copy.Find("A")->GetComponent<Probe>();
    Probe* copyB = copy.Find("B")->GetComponent<Probe>();
    EXPECT_EQ(l->setting, 7);
    EXPECT_EQ(l->sibling.Get(), copyB);
    ASSERT_EQ(l->all.size(), 3u);
    EXPECT_EQ(l->all[0].Get(), copyA);
    EXPECT_EQ(l->all[1].Get(), copyB);
    EXPECT_FALSE(l->all[2]);
    EXPECT_EQ(l->top.Get(), &copy);
    EXPECT_EQ(l->self.Get(), l);
    EXPECT_EQ(l->outside.Get(), &outside);
    // A reference held by base type is re-pointed too, to the copied Probe behind it.
    EXPECT_EQ(l->anyProbe.Get(), copyA);

    // The template is untouched.
    EXPECT_EQ(linker.sibling.Get(), &b);
    EXPECT_EQ(linker.top.Get(), &tmpl);

    // Two copies do not share anything.
    Node& second = scene.Instantiate(tmpl);
    EXPECT_EQ(second.GetComponent<Linker>()->sibling.Get(), second.Find("B")->GetComponent<Probe>());
    // Marks the copy without freeing it, as no frame runs here. That is why l can still be read
    // below, while its reference to the dying B is already empty.
    scene.Destroy(&copy);
    EXPECT_FALSE(l->sibling);
    EXPECT_TRUE(second.GetComponent<Linker>()->sibling);
}

// The source of the second copy is itself a live copy. Its references must lead into the newest
// tree, and those of the source must stay where they were.
TEST_F(Instantiating, ACopyOfACopyPointsIntoItself) {
    Node& first = scene.Instantiate(tmpl);
    Node& second = scene.Instantiate(first);
    EXPECT_EQ(second.GetComponent<Linker>()->sibling.Get(), second.Find("B")->GetComponent<Probe>());
    EXPECT_EQ(first.GetComponent<Linker>()->sibling.Get(), first.Find("B")->GetComponent<Probe>());
}

TEST_F(Instantiating, ReferencesToADestroyedPartOfTheOriginalStayEmpty) {
    Node& live = scene.Instantiate(tmpl);
    Linker* l = live.GetComponent<Linker>();
    // No frame follows, so B is marked but still in memory when its tree is copied. Instantiate
    // has to leave it out by its mark, and the reference to it comes out empty.
    scene.Destroy(live.Find("B"));
    Node& copy = scene.Instantiate(live);
    EXPECT_EQ(copy.Find("B"), nullptr) << "a destroyed child is not copied";
    EXPECT_FALSE(copy.GetComponent<Linker>()->sibling);
    EXPECT_FALSE(l->sibling);
}

TEST_F(Instantiating, AHandWrittenCopyWithTemporariesAndAssignmentsIsRePointed) {
    HandCopied& hand = tmpl.AddComponent<HandCopied>();
    hand.target = Ref<Probe>(&a);
    hand.list = {Ref<Probe>(&b)};
    Node& copy = scene.Instantiate(tmpl);
    HandCopied* h = copy.GetComponent<HandCopied>();
    Probe* copyA = copy.Find("A")->GetComponent<Probe>();
    Probe* copyB = copy.Find("B")->GetComponent<Probe>();
    EXPECT_EQ(h->target.Get(), copyA);
    EXPECT_EQ(h->asBase.Get(), copyA);
    // One entry from the source list and the target appended by the copy constructor: b first,
    // then a.
    ASSERT_EQ(h->list.size(), 2u);
    EXPECT_EQ(h->list[0].Get(), copyB);
    EXPECT_EQ(h->list[1].Get(), copyA);
}

TEST_F(Instantiating, TheCopyIsPlacedBeforeItWakes) {
    Node& placedTemplate = scene.CreateTemplate("Placed");
    placedTemplate.SetLocalPosition({1, 2, 3});
    placedTemplate.AddComponent<PlaceProbe>();
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

    Node& atRoot = scene.Instantiate(placedTemplate, {10, 0, 5}, turn);
    // The position passed in replaces the template's own (1, 2, 3), and it is already in place
    // when Awake runs.
    EXPECT_EQ(atRoot.GetComponent<PlaceProbe>()->awakePosition, glm::vec3(10, 0, 5));
    EXPECT_NEAR(glm::dot(atRoot.GetComponent<PlaceProbe>()->awakeRotation, turn), 1.0f, 1e-5f);

    Node& parent = scene.CreateRoot("Parent");
    parent.SetLocalPosition({100, 0, 0});
    Node& under = scene.Instantiate(placedTemplate, {10, 0, 5}, turn, &parent);
    EXPECT_EQ(under.parent(), &parent);
    EXPECT_EQ(under.GetComponent<PlaceProbe>()->awakePosition, glm::vec3(10, 0, 5)) << "a world position";
    // The given position is in world space: under a parent at x 100, a world x of 10 becomes a
    // local x of 10 - 100 = -90.
    EXPECT_EQ(under.localPosition(), glm::vec3(-90, 0, 5));

    Node& kept = scene.Instantiate(placedTemplate, &parent);
    EXPECT_EQ(kept.localPosition(), glm::vec3(1, 2, 3)) << "keeps the template's local transform";
    // Without a position the local (1, 2, 3) is added to the parent's (100, 0, 0), and Awake
    // already sees the sum.
    EXPECT_EQ(kept.GetComponent<PlaceProbe>()->awakePosition, glm::vec3(101, 2, 3));
}

TEST_F(Instantiating, UnderADestroyedParentTheCopyBecomesARoot) {
    Node& parent = scene.CreateRoot("Parent");
    // The parent is marked but still there. A copy placed under it would go with it at the end of
    // the frame.
    scene.Destroy(&parent);
    Node& copy = scene.Instantiate(tmpl, &parent);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_TRUE(copy.activeInHierarchy());
    Frame();
    // The template has the same name, yet the lookup finds the copy, which has also outlived the
    // frame that removed the parent.
    EXPECT_EQ(scene.Find("Squad"), &copy);
}

TEST_F(Instantiating, InstantiatingDuringAnUpdateStartsTheCopyNextFrame) {
    Node& spawner = scene.CreateRoot("Spawner");
    Probe& s = AddProbe(spawner, "s");
    Node* spawned = nullptr;
    s.onUpdate = [&](Probe&) {
        // Makes one copy however often s updates, so the second frame's log shows a single pair of
        // probes.
        if (!spawned) {
            spawned = &scene.Instantiate(tmpl);
        }
    };
    Frame();
    EXPECT_EQ(log.Only({"Start", "Update"}), (Lines{"s.Start", "s.Update"}));
    log.Clear();
    Frame();
    // Both Starts come before the first Update of the frame, so even s, which is older, updates
    // after the new probes have started.
    EXPECT_EQ(log.Only({"Start", "Update"}),
              (Lines{"a.Start", "b.Start", "s.Update", "a.Update", "b.Update"}));
}
