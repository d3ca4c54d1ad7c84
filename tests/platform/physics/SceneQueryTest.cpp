/*
 * Casts rays along +Z at a fixed row of three colliders and checks what the physics service
 * reports as hit, pressed or tapped. The fixture attaches probes that write to a shared log, so a
 * test reads back which components heard a tap and in what order. A tap can come from one Tap call
 * or from PressAt followed by ReleaseAt, with the pressed collider held by the service in between.
 * No frame is run here, so the results reflect the scene as it stands at the call.
 */
#include "ScenePhysicsFixture.h"

#include "platform/physics/Layers.h"

#include <gtest/gtest.h>

namespace Fenwold::Testing {
namespace {

// Three targets in a row along +Z, looked at from z = -10: a solid box "Near" on layer
// 0, a trigger capsule "Middle" on layer 3 and a solid sphere "Far" on layer 5.
class SceneQueries : public ScenePhysicsTest {
protected:
    // The node references declared below are bound before this body runs, so they can be used
    // here. Far gets two probes, which lets a test see whether a tap reaches more than one
    // component of a node.
    SceneQueries() {
        near.AddComponent<BoxCollider>(glm::vec3(1.0f));
        Probe(near, "near");
        middle.SetLayer(3);
        middle.AddComponent<CapsuleCollider>(0.5f, 2.0f).SetTrigger(true);
        Probe(middle, "middle");
        far.SetLayer(5);
        far.AddComponent<SphereCollider>(0.5f);
        Probe(far, "far");
        Probe(far, "far2");
    }

    static Ray Along(float x = 0) { return {{x, 0, -10}, {0, 0, 1}}; }
    Node* HitNode(const Ray& ray, LayerMask mask = AllLayers, bool triggers = true, float distance = 100) {
        auto hit = physics->Raycast(ray, distance, mask, triggers);
        return hit ? &hit->collider->node() : nullptr;
    }

    Node& near = Place("Near", {0, 0, 0});
    Node& middle = Place("Middle", {0, 0, 5});
    Node& far = Place("Far", {0, 0, 10});
};

TEST_F(SceneQueries, RaycastReturnsTheNearestColliderAmongTheMaskedNodeLayers) {
    auto hit = physics->Raycast(Along(), 100);
    ASSERT_TRUE(hit.has_value());
    // The box is 1 deep around z = 0, so its front face is at z = -0.5, which is 9.5 from the
    // ray's start at z = -10.
    EXPECT_EQ(hit->collider.Get(), near.GetComponent<Collider>());
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, -0.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);

    // Clearing bit 0 drops "Near", and the trigger capsule is next because HitNode accepts
    // triggers by default.
    EXPECT_EQ(HitNode(Along(), ~Layers::Bit(0)), &middle);
    EXPECT_EQ(HitNode(Along(), ~Layers::Bit(0), false), &far) << "triggers skipped";
    EXPECT_EQ(HitNode(Along(), Layers::Bit(5), true, 10.0f), nullptr) << "far is 19.5 away";
    // The layer is the node's, read at the query.
    far.SetLayer(0);
    EXPECT_EQ(HitNode(Along(), Layers::Bit(5)), nullptr);
    // So is the position: a move is seen without a step.
    near.SetPosition({4, 0, 0});
    // The box now sits on the ray at x = 4 and has left the one at x = 0, where the capsule is the
    // first hit.
    EXPECT_EQ(HitNode(Along(4)), &near);
    EXPECT_EQ(HitNode(Along()), &middle);
}

TEST_F(SceneQueries, RaycastMissesDisabledAndDestroyedColliders) {
    near.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(HitNode(Along()), &middle);
    middle.SetActive(false);
    EXPECT_EQ(HitNode(Along()), &far);
    scene->Destroy(far.GetComponent<Collider>());
    EXPECT_EQ(HitNode(Along()), nullptr);
}

TEST_F(SceneQueries, APressAndAReleaseOnTheSameColliderTapEveryComponentOfItsNode) {
    // The mask lets the ray pass "Near" and "Middle", although both are closer.
    EXPECT_TRUE(physics->Tap(Along(), Layers::Bit(5)));
    EXPECT_EQ(log, (Lines{"far.Tap", "far2.Tap"}));
    log.clear();

    EXPECT_TRUE(physics->PressAt(Along()));
    EXPECT_EQ(physics->pressed(), near.GetComponent<Collider>());
    EXPECT_TRUE(physics->ReleaseAt(Along()));
    EXPECT_EQ(log, Lines{"near.Tap"});
    EXPECT_EQ(physics->pressed(), nullptr);
}

TEST_F(SceneQueries, NoTapWithoutTheSameLiveColliderUnderPressAndRelease) {
    // Pressed on one, released on another.
    EXPECT_TRUE(physics->PressAt(Along()));
    // Without layer 0 the release lands on "Middle" while the press is held on "Near".
    EXPECT_FALSE(physics->ReleaseAt(Along(), ~Layers::Bit(0)));
    // Released on nothing.
    EXPECT_TRUE(physics->PressAt(Along()));
    EXPECT_FALSE(physics->ReleaseAt(Along(30)));
    // Released without a press.
    EXPECT_FALSE(physics->ReleaseAt(Along()));
    // Pressed, then the collider is taken away before the release.
    EXPECT_TRUE(physics->PressAt(Along()));
    near.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(physics->pressed(), nullptr);
    // With the box disabled this ray meets "Middle", which was not the collider pressed.
    EXPECT_FALSE(physics->ReleaseAt(Along()));
    // Pressed on nothing.
    EXPECT_FALSE(physics->PressAt(Along(30)));
    EXPECT_FALSE(physics->ReleaseAt(Along()));
    // A cancelled press.
    EXPECT_TRUE(physics->PressAt(Along()));
    // "Near" is still disabled, so the press being cancelled is the one on "Middle".
    physics->CancelPress();
    EXPECT_FALSE(physics->ReleaseAt(Along()));
    EXPECT_EQ(log, Lines{});
}

TEST_F(SceneQueries, ATapHandlerThatDestroysItsNodeSilencesTheRest) {
    far.GetComponent<ContactProbe>()->onTap = [this](ContactProbe& self, Collider&) {
        scene->Destroy(&self.node());
    };
    // The tap still counts as delivered although its handler destroyed the node; the second probe,
    // "far2", is not called.
    EXPECT_TRUE(physics->Tap(Along(), Layers::Bit(5)));
    EXPECT_EQ(log, Lines{"far.Tap"});
    EXPECT_FALSE(physics->Tap(Along(), Layers::Bit(5)));
}

TEST_F(SceneQueries, CollidersReportTheirWorldBoundsWhileInTheWorld) {
    Collider& box = *near.GetComponent<Collider>();
    auto bounds = box.bounds();
    ASSERT_TRUE(bounds.has_value());
    EXPECT_NEAR(bounds->first.x, -0.5f, 1e-3f);
    EXPECT_NEAR(bounds->second.y, 0.5f, 1e-3f);
    static_cast<BoxCollider&>(box).SetSize({4, 2, 2});
    static_cast<BoxCollider&>(box).SetCentre({1, 0, 0});
    bounds = box.bounds();
    // A width of 4 centred on x = 1 spans -1 to 3, and the new bounds are there without a step.
    EXPECT_NEAR(bounds->first.x, -1.0f, 1e-3f);
    EXPECT_NEAR(bounds->second.x, 3.0f, 1e-3f);
    box.SetEnabled(false);
    EXPECT_FALSE(box.bounds().has_value());
}

} // namespace
} // namespace Fenwold::Testing
