// Node transforms and tree edits.

#include "SceneFixture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

// Checks how nodes turn a chain of local position, rotation and scale into world values and back,
// and which edits of the tree are accepted. The tests start from the parent and child set up by
// the fixture and compare world reads with values worked out by hand or with a matrix product of
// the local transforms. No frame is run in between, so each result must hold as soon as the call
// returns.
constexpr float Eps = 1e-5f;

void ExpectNearNamed(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, Eps) << what;
    EXPECT_NEAR(actual.y, expected.y, Eps) << what;
    EXPECT_NEAR(actual.z, expected.z, Eps) << what;
}

// A quaternion and its negative are the same turn, hence the absolute value. The dot product is
// the cosine of half the angle between the two, so 1e-5 lets about half a degree pass.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b, const char* what) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, Eps) << what;
}

class Nodes : public SceneTest {
protected:
    // P at (10, 0, 0), turned 90 degrees about +Y, scaled 2; child C at local (1, 0, 0).
    Nodes() : parent(scene.CreateRoot("P")), child(parent.AddChild("C")) {
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalRotation(quarterTurn);
        parent.SetLocalScale(glm::vec3(2.0f));
        child.SetLocalPosition({1, 0, 0});
    }
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    Node& parent;
    Node& child;
};

} // namespace

TEST_F(Nodes, WorldTransformComposesParentScaleRotationAndPosition) {
    // Scale first, then turn, then move: (1, 0, 0) becomes (2, 0, 0), the quarter turn makes it
    // (0, 0, -2), and the parent's position brings it to (10, 0, -2).
    ExpectNearNamed(child.position(), {10, 0, -2}, "position");
    ExpectSameRotation(child.rotation(), quarterTurn, "rotation");
    ExpectNearNamed(child.forward(), {1, 0, 0}, "forward");
    ExpectNearNamed(child.right(), {0, 0, -1}, "right");
    ExpectNearNamed(child.lossyScale(), glm::vec3(2.0f), "scale");
    ExpectNearNamed(parent.TransformPoint({1, 0, 0}), child.position(), "TransformPoint");
    ExpectNearNamed(parent.InverseTransformPoint(child.position()), {1, 0, 0}, "InverseTransformPoint");
}

TEST_F(Nodes, SettingAWorldPositionOrRotationUnderAParentGivesItBack) {
    // The setter has to undo the parent: (3, 4, 5) less (10, 0, 0) is (-7, 4, 5), turned back (-5,
    // 4, -7), halved (-2.5, 2, -3.5) as the local position.
    child.SetPosition({3, 4, 5});
    ExpectNearNamed(child.position(), {3, 4, 5}, "position");
    const glm::quat world = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 1, 0)));
    child.SetRotation(world);
    ExpectSameRotation(child.rotation(), world, "rotation");
    ExpectNearNamed(child.position(), {3, 4, 5}, "position kept by a rotation");
}

TEST_F(Nodes, SetParentKeepsTheWorldTransformWhenAsked) {
    const glm::vec3 worldPos = child.position();
    // Without a second argument the world transform is kept, so the new root takes over the
    // parent's scale of 2 and quarter turn as its own local values.
    ASSERT_TRUE(child.SetParent(nullptr));
    EXPECT_EQ(child.parent(), nullptr);
    ExpectNearNamed(child.position(), worldPos, "position");
    ExpectSameRotation(child.rotation(), quarterTurn, "rotation");
    ExpectNearNamed(child.lossyScale(), glm::vec3(2.0f), "scale");

    ASSERT_TRUE(child.SetParent(&parent));
    ExpectNearNamed(child.localPosition(), {1, 0, 0}, "back under the parent");
    ExpectNearNamed(child.localScale(), glm::vec3(1.0f), "local scale back");

    Node& other = scene.CreateRoot("O");
    // With false the local values stay instead: under O, at the origin, the child goes from (10,
    // 0, -2) to (1, 0, 0).
    ASSERT_TRUE(child.SetParent(&other, false));
    ExpectNearNamed(child.localPosition(), {1, 0, 0}, "local kept");
    ExpectNearNamed(child.position(), {1, 0, 0}, "so the world one moved");
}

// World positions are kept between reads: after each edit above or at a node, what it
// reads must be what its chain of local transforms gives now.
TEST_F(Nodes, WorldReadsFollowEveryLaterEditAboveThem) {
    // Works the position out from local values alone: it walks up to the root, multiplying each
    // ancestor's move, turn and scale in from the left, and returns the translation column.
    const auto fresh = [](const Node& node) {
        glm::mat4 world(1.0f);
        for (const Node* n = &node; n; n = n->parent()) {
            world = glm::translate(glm::mat4(1.0f), n->localPosition()) * glm::mat4_cast(n->localRotation()) *
                    glm::scale(glm::mat4(1.0f), n->localScale()) * world;
        }
        return glm::vec3(world[3]);
    };
    Node& grandchild = child.AddChild("G");
    grandchild.SetLocalPosition({0, 1, 2});
    Node& other = scene.CreateRoot("O");
    other.SetLocalPosition({-5, 0, 0});
    struct Edit {
        const char* what;
        std::function<void()> apply;
    };
    const Edit edits[] = {
        {"parent moved",
         [&] {
             parent.SetLocalPosition({4, 0, 1});
         }},
        {"parent turned", [&] { parent.SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(1, 0, 0))); }},
        {"parent scaled",
         [&] {
             parent.SetLocalScale({1, 3, 1});
         }},
        {"child placed in the world",
         [&] {
             child.SetPosition({7, 7, 7});
         }},
        {"child turned in the world", [&] { child.SetRotation(quarterTurn); }},
        {"child moved under another, local kept", [&] { child.SetParent(&other, false); }},
        {"the new parent moved",
         [&] {
             other.SetPosition({0, 2, 0});
         }},
        {"child back under the first, world kept", [&] { child.SetParent(&parent, true); }},
        {"child made a root", [&] { child.SetParent(nullptr, false); }},
        {"grandchild moved itself",
         [&] {
             grandchild.SetLocalPosition({1, 1, 1});
         }},
    };
    for (const Edit& edit : edits) {
        // This read makes sure a world position has been asked for before the edit, so a stale one
        // would show up after it.
        ExpectNearNamed(grandchild.position(), fresh(grandchild), "before");
        edit.apply();
        ExpectNearNamed(grandchild.position(), fresh(grandchild), edit.what);
        ExpectNearNamed(child.position(), fresh(child), edit.what);
    }
    // A copy of a read tree under a moved parent reads from its own place.
    const glm::vec3 seen = grandchild.position();
    Node& copy = scene.Instantiate(child, &other);
    // The original child became a root in an earlier edit, so moving O may shift only the copy.
    other.SetLocalPosition({30, 0, 0});
    ExpectNearNamed(copy.Find("G")->position(), fresh(*copy.Find("G")), "copy");
    ExpectNearNamed(grandchild.position(), seen, "the original stays");
}

TEST_F(Nodes, SetParentRefusesCyclesAndLooseTrees) {
    Node& grandchild = child.AddChild("G");
    // Accepting this would close the loop P, C, G, P, and a walk up through parent() would never
    // end.
    EXPECT_FALSE(parent.SetParent(&grandchild));
    EXPECT_FALSE(parent.SetParent(&parent));
    EXPECT_EQ(parent.parent(), nullptr);
    Node loose("Loose");
    EXPECT_FALSE(loose.SetParent(&parent)) << "nobody owns it to hand it over";
    Node& tmpl = scene.CreateTemplate("T");
    Node& tmplChild = tmpl.AddChild("TC");
    EXPECT_FALSE(tmplChild.SetParent(nullptr)) << "a template's child has no scene to be a root of";
    EXPECT_EQ(tmplChild.parent(), &tmpl);
}

TEST_F(Nodes, FindWalksPathsAndSiblingIndexReorders) {
    Node& a = parent.AddChild("A");
    Node& b = a.AddChild("B");
    EXPECT_EQ(parent.Find("A/B"), &b);
    EXPECT_EQ(scene.Find("P/A/B"), &b);
    EXPECT_EQ(scene.Find("P"), &parent);
    EXPECT_EQ(parent.Find("A/Missing"), nullptr);
    EXPECT_EQ(parent.Find(""), nullptr);
    EXPECT_EQ(a.GetSiblingIndex(), 1u);
    a.SetSiblingIndex(0);
    EXPECT_EQ(parent.GetChild(0), &a);
    EXPECT_EQ(parent.GetChild(1), &child);
    a.SetAsLastSibling();
    EXPECT_EQ(parent.GetChild(1), &a);
    a.SetSiblingIndex(99);
    EXPECT_EQ(parent.GetChild(1), &a);
    scene.Destroy(&a);
    EXPECT_EQ(scene.Find("P/A/B"), nullptr) << "a destroyed node is not found";
}

TEST_F(Nodes, LookAtTurnsTheForwardAxisToTheTarget) {
    Node& n = scene.CreateRoot("N");
    n.SetPosition({1, 0, 1});
    n.LookAt({1, 0, -5});
    ExpectNearNamed(n.forward(), {0, 0, -1}, "looking back");
    // The direction is now parallel to the Y axis, where a cross product with +Y has zero length
    // and gives no side axis.
    n.LookAt({1, 10, 1});
    ExpectNearNamed(n.forward(), {0, 1, 0}, "straight up");
    const glm::quat before = n.rotation();
    n.LookAt({1, 0, 1});
    ExpectSameRotation(n.rotation(), before, "its own position changes nothing");
    // A zero direction gives the identity; glm takes w first, so this is w = 1.
    EXPECT_EQ(Node::LookRotation(glm::vec3(0.0f)), glm::quat(1, 0, 0, 0));
}
