// The virtual camera rig: which virtual camera is active, orbit and dolly bodies, look-at
// aiming, and the main camera taking the active pose in the same frame as its targets move
// (fixed steps, updates and clip players).

#include "platform/anim/AnimationService.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraDolly.h"
#include "platform/camera/CameraOrbit.h"
#include "platform/camera/CameraPath.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/loop/Time.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <memory>

using namespace Fenwold;

namespace {

void ExpectNearPosition(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Moves its node by `step` on every fixed step.
class Mover : public ComponentOf<Mover> {
public:
    glm::vec3 step{0.0f};
    void FixedUpdate() override { node().SetPosition(node().position() + step); }
};

class CameraRig : public ::testing::Test {
protected:
    CameraRig() {
        Runtime::ResetProcess();
        main = &scene.CreateRoot("Main").AddComponent<Camera>();
        target = &scene.CreateRoot("Target");
    }
    ~CameraRig() override {
        runtime.reset();
        Runtime::ResetProcess();
    }

    VirtualCamera& AddVirtual(const char* name, int priority) {
        auto& vcam = scene.CreateRoot(name).AddComponent<VirtualCamera>();
        vcam.priority = priority;
        return vcam;
    }
    void Frame() { runtime->RunFrame(0.02f); }

    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    Scene& scene = runtime->scene();
    Camera* main = nullptr;
    Node* target = nullptr;
};

} // namespace

TEST_F(CameraRig, TheHighestPriorityLiveCameraIsActiveAndTiesGoToTheLastEnabled) {
    VirtualCamera& low = AddVirtual("Low", 5);
    VirtualCamera& high = AddVirtual("High", 20);
    VirtualCamera& rival = AddVirtual("Rival", 20);
    EXPECT_EQ(VirtualCamera::Active(&scene), &rival);

    high.node().SetActive(false);
    high.node().SetActive(true); // enabled again: now the later of the two
    EXPECT_EQ(VirtualCamera::Active(&scene), &high);

    high.node().SetActive(false);
    rival.SetEnabled(false);
    EXPECT_EQ(VirtualCamera::Active(&scene), &low);
    scene.Destroy(&low.node());
    EXPECT_EQ(VirtualCamera::Active(&scene), nullptr);
}

TEST_F(CameraRig, ActivatingACameraNodeCutsTheMainCameraToItAndDeactivatingHandsBack) {
    VirtualCamera& wide = AddVirtual("Wide", 10);
    wide.node().SetPosition({0, 30, -30});
    VirtualCamera& close = AddVirtual("Close", 50);
    close.node().SetPosition({1, 2, 3});
    close.node().SetActive(false);
    Frame();
    ExpectNearPosition(main->node().position(), {0, 30, -30});

    close.fieldOfView = 35.0f;
    close.node().SetActive(true);
    Frame();
    ExpectNearPosition(main->node().position(), {1, 2, 3});
    EXPECT_EQ(main->fieldOfView, 35.0f);

    close.node().SetActive(false);
    Frame();
    ExpectNearPosition(main->node().position(), {0, 30, -30});
}

TEST_F(CameraRig, AnOrbitCameraKeepsItsTurnedOffsetAndLooksAtItsTargetInTheFrameTheTargetMoved) {
    VirtualCamera& vcam = AddVirtual("Orbit", 10);
    CameraOrbit& orbit = vcam.node().AddComponent<CameraOrbit>();
    orbit.offset = {0, 10, -10};
    vcam.follow = target;
    vcam.lookAt = target;
    Mover& mover = target->AddComponent<Mover>();
    mover.step = {0, 0, 0.5f};

    struct Case {
        float heading;
        glm::vec3 offset;
    } cases[] = {
        {0.0f, {0, 10, -10}},
        {90.0f, {-10, 10, 0}}, // +90 turns +Z to +X, so the -Z offset to -X
        {-45.0f, {7.0710678f, 10, -7.0710678f}},
        {180.0f, {0, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        orbit.heading = c.heading;
        Frame(); // one fixed step moved the target before the camera was placed
        ExpectNearPosition(main->node().position(), target->position() + c.offset);
        const glm::vec3 towards = glm::normalize(target->position() - main->node().position());
        ExpectNearPosition(main->node().forward(), towards);
    }
}

TEST_F(CameraRig, ADollyRidesItsPathByPositionAndStopsAtTheEnds) {
    Node& track = scene.CreateRoot("Track");
    track.SetPosition({100, 0, 0});
    CameraPath& path = track.AddComponent<CameraPath>();
    path.waypoints = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    VirtualCamera& vcam = AddVirtual("Dolly", 10);
    CameraDolly& dolly = vcam.node().AddComponent<CameraDolly>();
    dolly.path = &path;
    vcam.lookAt = target;

    struct Case {
        float position;
        glm::vec3 expected;
    } cases[] = {
        {0.0f, {100, 0, 0}},  {1.0f, {110, 0, 0}},  {2.0f, {110, 0, 10}},
        {-3.0f, {100, 0, 0}}, {7.0f, {110, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        dolly.pathPosition = c.position;
        Frame();
        ExpectNearPosition(main->node().position(), c.expected);
    }
    // Between waypoints the path runs smoothly from one to the next.
    dolly.pathPosition = 0.5f;
    Frame();
    const glm::vec3 half = main->node().position();
    EXPECT_GT(half.x, 100.0f);
    EXPECT_LT(half.x, 110.0f);
    EXPECT_EQ(path.MaxPosition(), 2.0f);
}

TEST_F(CameraRig, AClipPlayingOnTheLookObjectTurnsTheCameraInTheSameFrame) {
    VirtualCamera& vcam = AddVirtual("Intro", 10);
    vcam.lookAt = target;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Look";
    clip->length = 1.0f;
    clip->position = {{{0.0f, glm::vec3(0, 0, 10)}, {1.0f, glm::vec3(10, 0, 10)}}};
    ClipPlayer& player = target->AddComponent<ClipPlayer>();
    player.clips = {clip};
    player.Play();
    for (int i = 0; i < 25; ++i) {
        Frame();
    }
    // Half a second in: the look object is at x = 5 and the camera faces it.
    ExpectNearPosition(target->position(), {5, 0, 10}, 1e-3f);
    ExpectNearPosition(main->node().forward(), glm::normalize(glm::vec3(5, 0, 10)), 1e-3f);
}

namespace {

// Notes where the main camera stands when the after-all-updates pass reaches it, and moves
// its own node there (as a late follower would).
class LateWatcher : public ComponentOf<LateWatcher> {
public:
    Camera* main = nullptr;
    glm::vec3 seen{0.0f};
    glm::vec3 lateStep{0.0f};
    void LateUpdate() override {
        seen = main->node().position();
        node().SetPosition(node().position() + lateStep);
    }
};

} // namespace

// Interface labels placed after all updates project scene objects with the main camera:
// it must already stand where this frame puts it, and a target moved in that pass is still
// followed in the same frame.
TEST_F(CameraRig, TheMainCameraHasThisFramesPoseWhenTheAfterAllUpdatesPassRuns) {
    VirtualCamera& vcam = AddVirtual("Orbit", 10);
    vcam.node().AddComponent<CameraOrbit>().offset = {0, 10, -10};
    vcam.follow = target;
    target->AddComponent<Mover>().step = {0, 0, 0.5f};
    LateWatcher& watcher = target->AddComponent<LateWatcher>();
    watcher.main = main;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Frame();
        ExpectNearPosition(watcher.seen, target->position() + glm::vec3(0, 10, -10));
    }
    watcher.lateStep = {1, 0, 0};
    Frame();
    ExpectNearPosition(main->node().position(), target->position() + glm::vec3(0, 10, -10));
}
