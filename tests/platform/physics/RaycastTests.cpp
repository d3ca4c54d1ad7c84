/*
 * Checks what rays and sphere queries report against distances worked out by hand. Each test fills
 * a fresh world with colliders and queries it without stepping it, so a collider stays where the
 * test put it. The ray tests cover filtering by layer, trigger flag, range and enabled state, then
 * the order of hits, and then shapes placed by rotation, scale and centre offset, driven by a
 * table of cases. The overlap test applies the same kinds of filter to a sphere.
 */
#include "PhysicsTestUtil.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Fenwold {
namespace {

// Absolute slack for distances, for each coordinate of a hit point and for each component of a
// normal.
constexpr float Tolerance = 2e-3f;

using PhysicsRaycast = PhysicsWorldTest;

// Down the X axis: a Default box at x = 2, a Grid cell at x = 5, a trigger at x = 8 on
// Pterodactyl. Layer indices as a fresh table gives them.
class PhysicsRaycastLayers : public PhysicsWorldTest {
protected:
    // The near faces lie at 2 - 0.5 = 1.5, 5 - 0.5 = 4.5 and 8 - 0.5 = 7.5, which are the
    // distances the tests expect from the origin. The cell is only 0.2 high but is centred on y =
    // 0, so the ray still meets it.
    void SetUp() override {
        grid = layers.Add("Grid").value();
        ptero = layers.Add("Pterodactyl").value();
        ColliderDesc wall = At(ColliderShape::Box({0.5f, 0.5f, 0.5f}), {2, 0, 0});
        ColliderDesc cell = At(ColliderShape::Box({0.5f, 0.1f, 0.5f}), {5, 0, 0}, false, 55);
        cell.layer = grid;
        ColliderDesc flyer = At(ColliderShape::Sphere(0.5f), {8, 0, 0}, true);
        flyer.layer = ptero;
        wallId = world.Create(wall);
        cellId = world.Create(cell);
        flyerId = world.Create(flyer);
    }

    Layers layers;
    int grid = 0;
    int ptero = 0;
    ColliderId wallId;
    ColliderId cellId;
    ColliderId flyerId;
};

TEST_F(PhysicsRaycastLayers, MaskPicksTheNearestColliderOnItsLayers) {
    struct Case {
        std::string name;
        LayerMask mask;
        bool includeTriggers;
        ColliderId expected; // empty: no hit
        float distance;
    };
    const std::vector<Case> cases{
        {"all", AllLayers, true, wallId, 1.5f},
        {"grid through the wall", layers.Mask({"Grid"}), true, cellId, 4.5f},
        {"pterodactyl trigger", layers.Mask({"Pterodactyl"}), true, flyerId, 7.5f},
        {"triggers left out", layers.Mask({"Pterodactyl"}), false, {}, 0},
        {"two layers", layers.Mask({"Grid", "Pterodactyl"}), true, cellId, 4.5f},
        {"unknown layer", layers.Mask({"Nowhere"}), true, {}, 0},
    };
    for (const Case& c : cases) {
        const std::optional<RaycastHit> hit =
            world.Raycast({0, 0, 0}, {1, 0, 0}, 100, c.mask, c.includeTriggers);
        // A default id counts as false, which is how the table marks a case with no hit.
        if (!c.expected) {
            // The streamed message is evaluated only when the check fails, and then there is a hit
            // to read.
            EXPECT_FALSE(hit.has_value()) << c.name << ": hit " << hit->collider;
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_EQ(hit->collider, c.expected) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, Tolerance) << c.name;
        // The ray starts at the origin and runs along +X, so the x of the hit equals its distance.
        EXPECT_NEAR(hit->point.x, c.distance, Tolerance) << c.name;
        EXPECT_NEAR(hit->normal.x, -1.0f, Tolerance) << c.name;
    }
    EXPECT_EQ(world.Raycast({0, 0, 0}, {1, 0, 0}, 100, layers.Mask({"Grid"}))->userId, 55u);
}

TEST_F(PhysicsRaycastLayers, DistanceLimitAndDisabledColliders) {
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 1.4f).has_value()) << "wall face at 1.5";
    EXPECT_EQ(world.Raycast({0, 0, 0}, {1, 0, 0}, 1.6f)->collider, wallId);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 0).has_value());

    world.SetEnabled(wallId, false);
    EXPECT_EQ(world.Raycast({0, 0, 0}, {1, 0, 0}, 100)->collider, cellId);
    // The mask and the trigger flag are left at their defaults, which let the trigger on
    // Pterodactyl through.
    const std::vector<RaycastHit> all = world.RaycastAll({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, cellId);
    EXPECT_EQ(all[1].collider, flyerId);
}

// The far sphere is created first and the near one second, so results in creation order would
// fail. Distances are centre minus radius: 5 - 1 = 4, 10 - 0.5 = 9.5 and 20 - 1 = 19. A direction
// of length 4 must not divide them by 4.
TEST_F(PhysicsRaycast, HitsAreOrderedByDistanceWhateverTheCreationOrder) {
    const ColliderId far = world.Create(At(ColliderShape::Sphere(1), {0, 0, -20}));
    const ColliderId near = world.Create(At(ColliderShape::Sphere(1), {0, 0, -5}));
    const ColliderId middle = world.Create(At(ColliderShape::Capsule(0.5f, 3), {0, 0, -10}, true));
    world.Create(At(ColliderShape::Sphere(1), {3, 0, -7})); // off the ray
    // Not unit length: distances are still in world units.
    const std::vector<RaycastHit> all = world.RaycastAll({0, 0, 0}, {0, 0, -4}, 100);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, middle);
    EXPECT_EQ(all[2].collider, far);
    EXPECT_NEAR(all[0].distance, 4.0f, Tolerance);
    EXPECT_NEAR(all[1].distance, 9.5f, Tolerance);
    EXPECT_NEAR(all[2].distance, 19.0f, Tolerance);
    EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, -1}, 100)->collider, near);

    // Two boxes with the same face: the lower id wins, in both calls.
    const ColliderId twinA = world.Create(At(ColliderShape::Box({1, 1, 1}), {0, 10, 0}));
    const ColliderId twinB = world.Create(At(ColliderShape::Box({1, 1, 1}), {0, 10, 0}));
    // Both near faces are at y = 9, so distance alone can't order the twins.
    const std::vector<RaycastHit> twins = world.RaycastAll({0, 0, 0}, {0, 1, 0}, 100);
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_EQ(twins[0].collider, twinA);
    EXPECT_EQ(twins[1].collider, twinB);
    EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 1, 0}, 100)->collider, twinA);
}

// The ray leaves the outer box through its face at x = 1, yet that exit is not reported, so the
// first hit is the sphere beyond it.
TEST_F(PhysicsRaycast, RayStartingInsideAColliderDoesNotHitIt) {
    const ColliderId outer = world.Create(At(ColliderShape::Box({1, 1, 1}), {0, 0, 0}));
    const ColliderId beyond = world.Create(At(ColliderShape::Sphere(0.5f), {4, 0, 0}));
    const std::optional<RaycastHit> hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, beyond);
    EXPECT_NE(hit->collider, outer);
}

// A box with half extents (1, 0.5, 0.5) placed by a full node transform, shot from far
// out along -X towards the origin (or along another ray).
struct PlacedBoxCase {
    std::string name;
    PhysicsTransform transform;
    glm::vec3 centre{0.0f};
    glm::vec3 origin{10, 0, 0};
    glm::vec3 direction{-1, 0, 0};
    // When false, the expected point and normal are not looked at, so such a case may leave them
    // out.
    bool hits = true;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// gtest finds this by argument lookup and uses it to show the case by name.
void PrintTo(const PlacedBoxCase& c, std::ostream* out) {
    *out << c.name;
}

class PhysicsRaycastPlacedBox : public PhysicsWorldTest,
                                public ::testing::WithParamInterface<PlacedBoxCase> {};

TEST_P(PhysicsRaycastPlacedBox, HitsTheTransformedShape) {
    const PlacedBoxCase& c = GetParam();
    ColliderDesc desc;
    // The centre is given in the box's own space, so the transform scales and turns it along with
    // the shape.
    desc.shape = ColliderShape::Box({1, 0.5f, 0.5f}, c.centre);
    desc.transform = c.transform;
    const ColliderId box = world.Create(desc);
    const std::optional<RaycastHit> hit = world.Raycast(c.origin, c.direction, 100);
    if (!c.hits) {
        EXPECT_FALSE(hit.has_value())
            << "hit at " << hit->point.x << " " << hit->point.y << " " << hit->point.z;
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, box);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hit->point[axis], c.point[axis], Tolerance) << "point axis " << axis;
        EXPECT_NEAR(hit->normal[axis], c.normal[axis], Tolerance) << "normal axis " << axis;
    }
    // The expected distance comes from the two points, so a case needs no distance of its own.
    EXPECT_NEAR(hit->distance, glm::length(c.point - c.origin), Tolerance);
}

glm::quat About(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

const glm::vec3 Y{0, 1, 0};
const glm::vec3 Z{0, 0, 1};
// About 0.707, the x and y parts of a unit normal turned 45 degrees.
const float Diagonal = std::sqrt(0.5f);

// In the slanted case the end face lies on x + y = sqrt(2), so at y = 0.6 the ray meets it at x =
// 0.814. In the scaled case the half extent 1 grows to 3 and the centre moves to 2, giving x = 5.
// In the turned centre case (0, 0, 2) becomes (0, 0, 4) and then (4, 0, 0), so a ray down at x = 4
// lands on the top at y = 0.5. The final function names each test after its case, so names must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsRaycastPlacedBox,
    ::testing::Values(
        PlacedBoxCase{"Plain", {}, {}, {10, 0, 0}, {-1, 0, 0}, true, {1, 0, 0}, {1, 0, 0}},
        // Long side turned onto Z: the X face is now the thin one.
        PlacedBoxCase{"TurnedAboutY",
                      {{0, 0, 0}, About(90, Y)},
                      {},
                      {10, 0, 0},
                      {-1, 0, 0},
                      true,
                      {0.5f, 0, 0},
                      {1, 0, 0}},
        // Turned 45 degrees about Z: the ray along y = 0.6 passes over the unturned box but
        // meets the slanted end face.
        PlacedBoxCase{"SlantedAboutZ",
                      {{0, 0, 0}, About(45, Z)},
                      {},
                      {10, 0.6f, 0},
                      {-1, 0, 0},
                      true,
                      {std::sqrt(2.0f) - 0.6f, 0.6f, 0},
                      {Diagonal, Diagonal, 0}},
        // Turned 90 degrees about Z, the box stands upright: a ray at y = 0.8 now hits it.
        PlacedBoxCase{"UprightAboutZ",
                      {{0, 0, 0}, About(90, Z)},
                      {},
                      {10, 0.8f, 0},
                      {-1, 0, 0},
                      true,
                      {0.5f, 0.8f, 0},
                      {1, 0, 0}},
        PlacedBoxCase{"UnturnedMissesAtTheSameHeight", {}, {}, {10, 0.8f, 0}, {-1, 0, 0}, false},
        // Non-uniform scale stretches X to 3; moved to x = 2.
        PlacedBoxCase{"ScaledAndMoved",
                      {{2, 0, 0}, {1, 0, 0, 0}, {3, 1, 1}},
                      {},
                      {10, 0, 0},
                      {-1, 0, 0},
                      true,
                      {5, 0, 0},
                      {1, 0, 0}},
        // Centre offset (0, 0, 2) is scaled by 2 on Z and turned onto X by 90 degrees about Y.
        PlacedBoxCase{"CentreScaledAndTurned",
                      {{0, 0, 0}, About(90, Y), {1, 1, 2}},
                      {0, 0, 2},
                      {4, 10, 0},
                      {0, -1, 0},
                      true,
                      {4, 0.5f, 0},
                      {0, 1, 0}},
        PlacedBoxCase{"CentreOffsetLeavesTheOrigin", {}, {0, 0, 2}, {10, 0, 0}, {-1, 0, 0}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(PhysicsRaycast, RadiusChangeMovesTheHitAtOnce) {
    const ColliderId capsule = world.Create(At(ColliderShape::Capsule(0.5f, 3), {0, 0, 0}));
    EXPECT_NEAR(world.Raycast({10, 0, 0}, {-1, 0, 0}, 100)->distance, 9.5f, Tolerance);
    world.SetRadius(capsule, 1.25f);
    EXPECT_NEAR(world.Raycast({10, 0, 0}, {-1, 0, 0}, 100)->distance, 8.75f, Tolerance);
    // Scale: radius by the larger of X and Z, height by Y.
    world.SetTransform(capsule, {{0, 0, 0}, {1, 0, 0, 0}, {0.5f, 2, 2}});
    // The larger of 0.5 and 2 scales the radius to 2.5, hence 10 - 2.5.
    EXPECT_NEAR(world.Raycast({10, 0, 0}, {-1, 0, 0}, 100)->distance, 7.5f, Tolerance);
    // The height 3 becomes 6 and includes the round caps, so the top is at y = 3.
    EXPECT_NEAR(world.Raycast({0, 10, 0}, {0, -1, 0}, 100)->distance, 7.0f, Tolerance);
}

using PhysicsOverlap = PhysicsWorldTest;

// At radius 2 the side spheres reach in to 2.4 - 0.5 = 1.9 and count, while the upper one stops at
// 2.6 - 0.5 = 2.1 and does not. The corner sphere comes no nearer than about 2.47 - 0.2 = 2.27.
TEST_F(PhysicsOverlap, SphereFindsOverlappingCollidersInMaskSortedById) {
    ColliderDesc onGrid = At(ColliderShape::Sphere(0.5f), {2.4f, 0, 0});
    onGrid.layer = 3;
    const ColliderId gridSphere = world.Create(onGrid);
    const ColliderId box = world.Create(At(ColliderShape::Box({1, 1, 1}), {0, 0, 0}));
    const ColliderId trigger = world.Create(At(ColliderShape::Sphere(0.5f), {-2.4f, 0, 0}, true));
    const ColliderId out = world.Create(At(ColliderShape::Sphere(0.5f), {0, 2.6f, 0}));
    ColliderDesc disabled = At(ColliderShape::Sphere(0.5f), {0, 0, 0});
    disabled.enabled = false;
    world.Create(disabled);
    // In a corner of the query's bounding box, yet outside the query sphere.
    world.Create(At(ColliderShape::Sphere(0.2f), {1.75f, 1.75f, 0}));

    // Ids rise with creation, so the expected lists follow the order of the Create calls above.
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 2.0f), (std::vector{gridSphere, box, trigger}));
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 2.0f, AllLayers, false), (std::vector{gridSphere, box}));
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 2.0f, Layers::Bit(3)), std::vector{gridSphere});
    // Radius 2.2 now reaches the upper sphere but not the corner one, which was created later and
    // would otherwise come last.
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 2.2f).back(), out);
    // A zero radius finds nothing, even though the box contains the query's centre.
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 0).empty());
}

} // namespace
} // namespace Fenwold
