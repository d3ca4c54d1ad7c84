/*
 * Drives PhysicsWorld directly, without scene nodes, and checks the trigger reports that each
 * contact detection yields. A test creates colliders, moves or changes them, runs a detection and
 * compares the reports with the expected list. The world remembers overlapping pairs between
 * detections, which is how it tells Enter, Stay and Exit apart, so the number and order of
 * detections matter in every test. Later tests change the world from inside the contact handler,
 * while reports of the same detection are still waiting.
 */
#include "PhysicsTestUtil.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Fenwold {
namespace {

using enum ContactPhase;
using Phases = std::vector<std::optional<ContactPhase>>;

// A unit box at the origin and a sphere of radius 0.5 moved along X, one detection per
// position; the box face is at x = 1, so the shapes overlap while x <= 1.5.
struct MoveCase {
    std::string name;
    bool boxIsTrigger = true;
    bool sphereIsTrigger = false;
    std::vector<float> sphereX;
    Phases expected; // report of each detection; nullopt: none
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class PhysicsTriggerMoves : public PhysicsWorldTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PhysicsTriggerMoves, ReportsEnterStayExitPerDetection) {
    const MoveCase& c = GetParam();
    // Box takes half extents here, which puts the face at x = 1. The box is created first and so
    // has the lower id, which makes it the first of the pair in the reports below, whichever of
    // the two is the trigger.
    const ColliderId box = world.Create(At(ColliderShape::Box({1, 1, 1}), {0, 0, 0}, c.boxIsTrigger));
    const ColliderId sphere = world.Create(At(ColliderShape::Sphere(0.5f), {9, 0, 0}, c.sphereIsTrigger));
    // Both lists are indexed by the same i, so a case with unequal lengths must stop here.
    ASSERT_EQ(c.sphereX.size(), c.expected.size());
    for (std::size_t i = 0; i < c.sphereX.size(); ++i) {
        MoveTo(sphere, {c.sphereX[i], 0, 0});
        const std::vector<TriggerContact> got = Detect();
        if (!c.expected[i]) {
            // The message is built only when the expectation fails, and then the list has a front
            // element to print.
            EXPECT_TRUE(got.empty()) << "detection " << i << " at x=" << c.sphereX[i] << ": " << got.front();
            continue;
        }
        ASSERT_EQ(got.size(), 1u) << "detection " << i << " at x=" << c.sphereX[i];
        EXPECT_EQ(got[0], Report(*c.expected[i], box, sphere))
            << "detection " << i << " at x=" << c.sphereX[i];
    }
}

const Phases InOutIn{std::nullopt, Enter, Stay, Stay, Exit, std::nullopt, Enter, Exit};

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsTriggerMoves,
    ::testing::Values(
        // Far, touching the face, deep, fully inside, just out, far, in, out.
        MoveCase{"TriggerBoxSolidSphere", true, false, {5, 1.45f, 0.8f, 0, 1.56f, 5, 1.2f, 3}, InOutIn},
        MoveCase{"SolidBoxTriggerSphere", false, true, {5, 1.45f, 0.8f, 0, 1.56f, 5, 1.2f, 3}, InOutIn},
        MoveCase{"TwoTriggers", true, true, {5, 1.45f, 0.8f, 0, 1.56f, 5, 1.2f, 3}, InOutIn},
        MoveCase{"TwoSolidsReportNothing",
                 false,
                 false,
                 {5, 1.45f, 0.8f, 0, 1.56f},
                 {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        // Jumping straight through between two detections is never seen.
        MoveCase{"PassedBetweenDetections", true, false, {-5, 5, 0}, {std::nullopt, std::nullopt, Enter}}),
    [](const auto& info) { return info.param.name; });

using PhysicsTriggers = PhysicsWorldTest;

TEST_F(PhysicsTriggers, NeedsRealShapeOverlapNotJustBoundingBoxes) {
    // A box turned 45 degrees about Y: its bounding box reaches x = 1.41 at z = 1, the box
    // itself does not come near that corner.
    ColliderDesc turned = At(ColliderShape::Box({1, 1, 1}), {0, 0, 0}, true);
    turned.transform.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    const ColliderId box = world.Create(turned);
    // The turned box has a face square to this diagonal at distance 1 from its centre. The
    // sphere's centre is about 1.70 away, which leaves a gap of 0.5 after its radius of 0.2, yet
    // it lies within the bounding box.
    const ColliderId sphere = world.Create(At(ColliderShape::Sphere(0.2f), {1.2f, 0, 1.2f}));
    EXPECT_TRUE(Detect().empty());

    // Two spheres whose boxes overlap on the diagonal but which are 0.12 apart.
    const ColliderId a = world.Create(At(ColliderShape::Sphere(1), {10, 0, 0}, true));
    const ColliderId b = world.Create(At(ColliderShape::Sphere(1), {11.5f, 1.5f, 0}));
    EXPECT_TRUE(Detect().empty());

    // On the X axis the turned box's edge reaches 1.41, so a centre at 1.2 is inside it. The other
    // pair comes to about 1.64 between centres, less than the two radii together.
    MoveTo(sphere, {1.2f, 0, 0});
    MoveTo(b, {11.3f, 1.0f, 0});
    EXPECT_EQ(Detect(), (std::vector{Report(Enter, box, sphere), Report(Enter, a, b)}));
}

TEST_F(PhysicsTriggers, ReportsAreSortedByIdPairs) {
    // Ids in creation order; the trigger made last still comes second in its pairs.
    const ColliderId s1 = world.Create(At(ColliderShape::Sphere(0.5f), {0, 0, 0}));
    const ColliderId s2 = world.Create(At(ColliderShape::Sphere(0.5f), {0.5f, 0, 0}));
    const ColliderId t3 = world.Create(At(ColliderShape::Box({2, 2, 2}), {0, 0, 0}, true));
    const ColliderId t4 = world.Create(At(ColliderShape::Sphere(0.5f), {-0.6f, 0, 0}, true));
    // Two pairs are absent: s1 with s2, because both are solid, and s2 with t4, because their
    // centres are 1.1 apart and their radii add up to 1.0. The rest run by first id, then by
    // second id.
    const std::vector expected{Report(Enter, s1, t3), Report(Enter, s1, t4), Report(Enter, s2, t3),
                               Report(Enter, t3, t4)};
    EXPECT_EQ(Detect(), expected);
}

TEST_F(PhysicsTriggers, DisablingEndsContactAndEnablingStartsANewOne) {
    const ColliderId trigger = world.Create(At(ColliderShape::Box({1, 1, 1}), {0, 0, 0}, true));
    ColliderDesc off = At(ColliderShape::Sphere(0.5f), {0, 0, 0});
    off.enabled = false;
    const ColliderId sphere = world.Create(off);
    EXPECT_TRUE(Detect().empty()) << "created disabled";

    world.SetEnabled(sphere, true);
    EXPECT_EQ(Detect(), std::vector{Report(Enter, trigger, sphere)});
    // In this world a disabled collider still gets its Exit, at the next detection, and it comes
    // once.
    world.SetEnabled(trigger, false);
    EXPECT_EQ(Detect(), std::vector{Report(Exit, trigger, sphere)});
    EXPECT_TRUE(Detect().empty());
    world.SetEnabled(trigger, true);
    EXPECT_EQ(Detect(), std::vector{Report(Enter, trigger, sphere)});

    // Off and on again between two detections: the contact simply goes on.
    world.SetEnabled(sphere, false);
    world.SetEnabled(sphere, true);
    EXPECT_EQ(Detect(), std::vector{Report(Stay, trigger, sphere)});
}

TEST_F(PhysicsTriggers, TurningTheTriggerSolidEndsItsContacts) {
    const ColliderId box = world.Create(At(ColliderShape::Box({1, 1, 1}), {0, 0, 0}, true));
    const ColliderId sphere = world.Create(At(ColliderShape::Sphere(0.5f), {0, 0, 0}));
    EXPECT_EQ(Detect(), std::vector{Report(Enter, box, sphere)});
    // A pair needs at least one trigger, so the contact ends although the shapes still overlap.
    // Making the sphere the trigger starts a new contact, and the box stays first because the
    // order follows the ids.
    world.SetTrigger(box, false);
    EXPECT_EQ(Detect(), std::vector{Report(Exit, box, sphere)});
    world.SetTrigger(sphere, true);
    EXPECT_EQ(Detect(), std::vector{Report(Enter, box, sphere)});
}

TEST_F(PhysicsTriggers, RemovalEndsContactWithTheUserIdsOfTheRemoved) {
    const ColliderId trigger = world.Create(At(ColliderShape::Box({1, 1, 1}), {0, 0, 0}, true, 100));
    const ColliderId sphere = world.Create(At(ColliderShape::Sphere(0.5f), {0, 0, 0}, false, 200));
    // This detection sets up the contact that the removal must end; its Enter report is not of
    // interest.
    Detect();
    EXPECT_TRUE(world.Remove(sphere));
    EXPECT_FALSE(world.Remove(sphere)) << "a second remove is refused";
    EXPECT_FALSE(world.Contains(sphere));

    const std::vector<TriggerContact> got = Detect();
    ASSERT_EQ(got, std::vector{Report(Exit, trigger, sphere)});
    // The Exit is reported after the sphere has left the world, so its user id has to be kept with
    // the contact for a handler to know what went away.
    EXPECT_EQ(got[0].firstUserId, 100u);
    EXPECT_EQ(got[0].secondUserId, 200u);
    EXPECT_TRUE(Detect().empty());

    const ColliderId again = world.Create(At(ColliderShape::Sphere(0.5f), {0, 0, 0}));
    EXPECT_GT(again, sphere) << "ids are never reused";
}

TEST_F(PhysicsTriggers, CapsuleRadiusChangeTakesEffectAtTheNextDetection) {
    // A squad's contact volume grows with its creature count.
    const ColliderId capsule = world.Create(At(ColliderShape::Capsule(0.5f, 2), {0, 0, 0}, true));
    // The post's near edge is at x = 1.5 - 0.2 = 1.3. Radii 1.4 and 1.35 reach past it, giving
    // Enter and then Stay, while 0.5 and 1.0 fall short.
    const ColliderId post = world.Create(At(ColliderShape::Sphere(0.2f), {1.5f, 0, 0}));
    EXPECT_TRUE(Detect().empty());
    world.SetRadius(capsule, 1.4f);
    EXPECT_EQ(Detect(), std::vector{Report(Enter, capsule, post)});
    EXPECT_FLOAT_EQ(world.Shape(capsule).radius, 1.4f);
    world.SetRadius(capsule, 1.35f);
    EXPECT_EQ(Detect(), std::vector{Report(Stay, capsule, post)});
    world.SetRadius(capsule, 1.0f);
    EXPECT_EQ(Detect(), std::vector{Report(Exit, capsule, post)});

    // Height counts from tip to tip: 4.6 tall reaches y = 2.3.
    world.SetRadius(capsule, 0.5f);
    MoveTo(post, {0, 2.3f, 0});
    // The post's lowest point is at y = 2.3 - 0.2 = 2.1. A height of 3.8 reaches 1.9 and misses
    // it; 4.6 reaches 2.3 and overlaps.
    world.SetHeight(capsule, 3.8f);
    EXPECT_TRUE(Detect().empty());
    world.SetHeight(capsule, 4.6f);
    EXPECT_EQ(Detect(), std::vector{Report(Enter, capsule, post)});
}

TEST_F(PhysicsTriggers, HandlerMayRemoveCollidersStillWaitingForTheirReport) {
    const ColliderId trigger = world.Create(At(ColliderShape::Box({2, 2, 2}), {0, 0, 0}, true));
    const ColliderId first = world.Create(At(ColliderShape::Sphere(0.5f), {0, 0, 0}));
    const ColliderId second = world.Create(At(ColliderShape::Sphere(0.5f), {1, 0, 0}));
    const ColliderId third = world.Create(At(ColliderShape::Sphere(0.5f), {-1, 0, 0}));

    // The first contact kills the third sphere before its report comes up.
    world.OnTriggerContact.Add([&](const TriggerContact& c) {
        // Reports go out in id order, so the pair with "first" is delivered while the one with
        // "third" is still waiting. The phase test keeps the removal from being tried again on the
        // later Stay.
        if (c.phase == Enter && c.second == first) {
            EXPECT_TRUE(world.Remove(third));
        }
    });
    EXPECT_EQ(Detect(), (std::vector{Report(Enter, trigger, first), Report(Enter, trigger, second)}));
    EXPECT_EQ(Detect(), (std::vector{Report(Stay, trigger, first), Report(Stay, trigger, second)}))
        << "no Exit for a contact whose Enter was never reported";
}

TEST_F(PhysicsTriggers, HandlerMayRemoveOrDisableTheTriggerItself) {
    // A projectile is destroyed on its first hit; a fallen tower's collider is switched
    // off. Either way the trigger's other contact of that detection is skipped.
    enum class Action { Remove, Disable };
    for (Action action : {Action::Remove, Action::Disable}) {
        SCOPED_TRACE(action == Action::Remove ? "remove" : "disable");
        // A fresh world for each action keeps ids, contacts and handlers of one run out of the
        // other.
        PhysicsWorld local;
        const ColliderId shot = local.Create(At(ColliderShape::Box({0.2f, 0.2f, 0.5f}), {0, 0, 0}, true, 7));
        const ColliderId target = local.Create(At(ColliderShape::Capsule(0.5f, 2), {0.3f, 0, 0}, false, 8));
        const ColliderId bystander = local.Create(At(ColliderShape::Sphere(0.5f), {-0.3f, 0, 0}, false, 9));
        std::vector<TriggerContact> got;
        local.OnTriggerContact.Add([&](const TriggerContact& c) {
            got.push_back(c);
            if (c.phase == Enter && c.first == shot) {
                // Both branches of the conditional must have type void, hence the cast on Remove,
                // which returns a result.
                action == Action::Remove ? (void)local.Remove(shot) : local.SetEnabled(shot, false);
            }
        });
        local.DetectContacts();
        // The bystander overlaps the shot too, but its pair has the higher second id and comes up
        // after the shot is gone or switched off.
        EXPECT_EQ(got, std::vector{Report(Enter, shot, target)});
        got.clear();
        local.DetectContacts();
        // The target's Enter was reported, so it gets an Exit even though the shot was removed or
        // disabled. The bystander's was not, so nothing is sent for it.
        ASSERT_EQ(got, std::vector{Report(Exit, shot, target)});
        EXPECT_EQ(got[0].firstUserId, 7u);
        EXPECT_TRUE(local.Contains(bystander));
    }
}

TEST_F(PhysicsTriggers, CollidersCreatedInAHandlerJoinAtTheNextDetection) {
    const ColliderId trigger = world.Create(At(ColliderShape::Box({1, 1, 1}), {0, 0, 0}, true));
    const ColliderId sphere = world.Create(At(ColliderShape::Sphere(0.5f), {0, 0, 0}));
    ColliderId spawned;
    world.OnTriggerContact.Add([&](const TriggerContact& c) {
        // An id converts to false until Create has filled it. Without this test the Enter of the
        // spawned sphere itself would spawn another.
        if (c.phase == Enter && !spawned) {
            spawned = world.Create(At(ColliderShape::Sphere(0.5f), {0.5f, 0, 0}));
        }
    });
    EXPECT_EQ(Detect(), std::vector{Report(Enter, trigger, sphere)});
    ASSERT_TRUE(spawned);
    // The spawned sphere has the highest id, so its pair comes last. It also overlaps the first
    // sphere, but both are solid and report nothing.
    EXPECT_EQ(Detect(), (std::vector{Report(Stay, trigger, sphere), Report(Enter, trigger, spawned)}));
}

} // namespace
} // namespace Fenwold
