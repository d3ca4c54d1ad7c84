// The main camera's projection: world points to pixels (origin lower-left) and back,
// points behind the camera and in its plane, screen-point rays (checked against a real
// ray cast), the matrices a renderer uses, and which camera is the main one.

#include "platform/camera/Camera.h"
#include "platform/frame/FrameLoop.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace Fenwold;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 200 × 100 pixel camera with a 90° vertical field: at depth d the view spans ±d
// vertically and ±2d horizontally.
class CameraProjection : public ::testing::Test {
protected:
    CameraProjection() : node(scene.CreateRoot("Camera")), camera(node.AddComponent<Camera>()) {
        camera.fieldOfView = 90.0f;
        camera.SetPixelSize(200, 100);
    }
    Scene scene;
    Node& node;
    Camera& camera;
};

} // namespace

TEST_F(CameraProjection, PixelsGrowRightAndUpFromTheLowerLeftCorner) {
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    } cases[] = {
        {{0, 0, 10}, {100, 50, 10}},    // centre
        {{20, 10, 10}, {200, 100, 10}}, // upper right corner
        {{-20, -10, 10}, {0, 0, 10}},   // lower left corner
        {{0, 5, 5}, {100, 100, 5}},     // top edge, nearer
        {{20, 0, 20}, {150, 50, 20}},   // halfway right, further
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-3f);
    }
}

TEST_F(CameraProjection, APlacedAndTurnedCameraRoundTripsEveryDepth) {
    node.SetPosition({3, 4, -5});
    node.SetRotation(glm::angleAxis(glm::radians(130.0f), glm::vec3(0, 1, 0)) *
                     glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)));
    const glm::vec3 points[] = {{0, 0, 0}, {-7, 2, -11}, {10, -3, -20}, {3, 4, 5}};
    for (const glm::vec3& p : points) {
        const glm::vec3 screen = camera.WorldToScreenPoint(p);
        ExpectNear(camera.ScreenToWorldPoint(screen), p, 1e-3f);
    }
    // The depth is the distance along the camera's forward axis.
    const glm::vec3 ahead = node.position() + node.forward() * 8.0f;
    ExpectNear(camera.WorldToScreenPoint(ahead), {100, 50, 8}, 1e-3f);
}

TEST_F(CameraProjection, APointBehindIsMirroredThroughTheCentreWithANegativeDepth) {
    const glm::vec3 front = camera.WorldToScreenPoint({10, 5, 10});
    const glm::vec3 behind = camera.WorldToScreenPoint({10, 5, -10});
    EXPECT_NEAR(behind.z, -10.0f, 1e-5f);
    EXPECT_NEAR(behind.x, 200.0f - front.x, 1e-3f);
    EXPECT_NEAR(behind.y, 100.0f - front.y, 1e-3f);
}

TEST_F(CameraProjection, APointInTheCameraPlaneProjectsFinite) {
    const glm::vec3 p = camera.WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.y));
    EXPECT_EQ(p.z, 0.0f);
}

TEST_F(CameraProjection, TheRayThroughAPointStartsOnTheNearPlaneAndHitsWhatIsDrawnThere) {
    node.SetPosition({0, 10, -10});
    node.LookAt({0, 0, 0});
    PhysicsService physics(scene);
    Node& box = scene.CreateRoot("Box");
    box.SetPosition({4, 0.5f, 3});
    box.AddComponent<BoxCollider>(glm::vec3(1.0f));

    const glm::vec3 screen = camera.WorldToScreenPoint(box.position());
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(ray.origin - node.position(), node.forward()), camera.nearClipPlane, 1e-4f);
    const auto hit = physics.Raycast(ray, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->node(), &box);

    // A point well off the box misses it.
    const Ray miss = camera.ScreenPointToRay({screen.x + 60.0f, screen.y});
    EXPECT_FALSE(physics.Raycast(miss, 100.0f).has_value());
}

TEST_F(CameraProjection, TheRendererMatricesAgreeWithTheProjection) {
    node.SetPosition({2, 3, 4});
    node.SetRotation(glm::angleAxis(glm::radians(-40.0f), glm::vec3(0, 1, 0)));
    const glm::mat4 clip = camera.ProjectionMatrix() * camera.ViewMatrix();
    const glm::vec3 p = node.position() + node.rotation() * glm::vec3(3, -2, 12);
    const glm::vec4 c = clip * glm::vec4(p, 1.0f);
    const glm::vec3 screen = camera.WorldToScreenPoint(p);
    EXPECT_NEAR(c.w, 12.0f, 1e-4f);
    EXPECT_NEAR((c.x / c.w * 0.5f + 0.5f) * 200.0f, screen.x, 1e-3f);
    EXPECT_NEAR((c.y / c.w * 0.5f + 0.5f) * 100.0f, screen.y, 1e-3f);
    // Near and far planes map to normalised depths −1 and 1.
    for (float depth : {camera.nearClipPlane, camera.farClipPlane}) {
        const glm::vec4 q = clip * glm::vec4(node.position() + node.forward() * depth, 1.0f);
        EXPECT_NEAR(q.z / q.w, depth == camera.nearClipPlane ? -1.0f : 1.0f, 1e-4f);
    }
}

TEST(CameraMain, IsTheFirstEnabledMainCameraOfItsScene) {
    Scene scene;
    Scene other;
    Camera& overlay = scene.CreateRoot("Overlay").AddComponent<Camera>();
    overlay.isMain = false;
    Camera& first = scene.CreateRoot("First").AddComponent<Camera>();
    Camera& second = scene.CreateRoot("Second").AddComponent<Camera>();
    Camera& elsewhere = other.CreateRoot("Elsewhere").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(&scene), &first);
    EXPECT_EQ(Camera::Main(&other), &elsewhere);

    first.node().SetActive(false);
    EXPECT_EQ(Camera::Main(&scene), &second);
    first.node().SetActive(true); // enabled again: now after the second
    EXPECT_EQ(Camera::Main(&scene), &second);
    scene.DestroyImmediate(&second.node());
    EXPECT_EQ(Camera::Main(&scene), &first);
}
