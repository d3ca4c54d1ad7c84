// The runtime: each scene reaches its own services, the teardown leaves nothing behind
// while components still talk to the services, the services run in their order within a
// frame, a pinned clock walks with the frames, and the process reset puts back every
// process-wide value.

#include "platform/runtime/Runtime.h"

#include "platform/anim/AnimatedComponent.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraOrbit.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Random.h"
#include "platform/device/LocalClock.h"
#include "platform/device/Vibration.h"
#include "platform/loop/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"

#include "tests/platform/nav/NavTestWorlds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace Fenwold {
namespace {

// Builds whole runtimes, or bare scenes with services on the stack, and checks who finds which
// service and for how long. A scene's components reach physics and navigation through that scene's
// service directory, so most tests compare a lookup or a count with the very object they made.
// Time, the pinned clock, the random generator, the layers and the vibration handler are shared by
// the whole process instead. The fixture therefore resets them around each test, and exact values
// such as a frame count can be expected.
constexpr float RuntimeFrameDt = 1.0f / 60.0f;
// Runs straight down through the origin, where the boxes that are never moved stand.
const Ray Down{glm::vec3(0.0f, 50.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)};

// Resets on both sides: before, so that values left by an earlier test don't count, and after, so
// that this test leaves none. The destructor runs once the test body's locals are gone, so no
// runtime made there is alive by then.
class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() { Runtime::ResetProcess(); }
    ~RuntimeTest() override { Runtime::ResetProcess(); }
};

// In its OnDestroy, asks its scene's physics what lies below: the services must still be
// there while the scene's components go.
class AsksOnDestroy : public ComponentOf<AsksOnDestroy> {
public:
    // Keeps a pointer to the caller's counter, which must outlive the scene that owns this
    // component.
    explicit AsksOnDestroy(int& answers) : _answers(&answers) {}
    void OnDestroy() override {
        // The counter goes up when the service is found, not when the ray hits; the ray is cast
        // only to use the service during teardown.
        if (PhysicsService* physics = PhysicsService::Of(scene())) {
            physics->Raycast(Down);
            ++*_answers;
        }
    }

private:
    int* _answers = nullptr;
};

TEST_F(RuntimeTest, TwoRuntimesKeepTheirCollidersAndAgentsToThemselves) {
    Runtime a;
    Runtime b;
    Node& boxA = a.scene().CreateRoot("BoxA");
    boxA.AddComponent<BoxCollider>();
    b.scene().CreateRoot("BoxB").AddComponent<BoxCollider>();
    b.scene().CreateRoot("BoxB2").AddComponent<BoxCollider>();
    a.scene().CreateRoot("Walker").AddComponent<NavMeshAgent>();

    EXPECT_EQ(PhysicsService::Of(&a.scene()), &a.physics());
    EXPECT_EQ(NavService::Of(&b.scene()), &b.navigation());
    EXPECT_EQ(a.physics().ColliderCount(), 1u);
    EXPECT_EQ(b.physics().ColliderCount(), 2u);
    EXPECT_EQ(a.navigation().AgentCount(), 1u);
    EXPECT_EQ(b.navigation().AgentCount(), 0u);

    // The boxes of both runtimes stand in the same place, so only a separate physics world for
    // each makes the hit certain to be BoxA.
    const auto hit = a.physics().Raycast(Down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->node(), &boxA);
}

TEST_F(RuntimeTest, AServiceThatGoesLeavesItsSceneWithoutOne) {
    Scene scene;
    Node& box = scene.CreateRoot("Box");
    {
        // Declared in an inner block so that the service dies first, while the scene and its
        // collider live on.
        PhysicsService physics(scene);
        EXPECT_EQ(scene.services().Find<PhysicsService>(), &physics);
        box.AddComponent<BoxCollider>();
        EXPECT_EQ(physics.ColliderCount(), 1u);
    }
    EXPECT_EQ(PhysicsService::Of(&scene), nullptr);
    EXPECT_EQ(scene.services().size(), 0u);
    // A collider switched on now has no world to join, and that is harmless.
    box.GetComponent<Collider>()->SetEnabled(false);
    box.GetComponent<Collider>()->SetEnabled(true);
    EXPECT_FALSE(box.GetComponent<Collider>()->registered());
}

TEST_F(RuntimeTest, TheDirectoryWithdrawsOnlyTheServiceNamed) {
    Scene first;
    Scene second;
    PhysicsService kept(first);
    PhysicsService stranger(second);
    // The stranger has the same type as the service kept here but is another object, so
    // withdrawing by type alone would wrongly remove the first scene's own.
    first.services().Withdraw(stranger);
    EXPECT_EQ(first.services().Find<PhysicsService>(), &kept);
    EXPECT_EQ(first.services().Find<NavService>(), nullptr);
}

TEST_F(RuntimeTest, TearingDownALiveSceneLetsItsComponentsUseTheServicesToTheEnd) {
    // The live count is process-wide, so it is compared with its value before the runtime and not
    // with zero.
    const std::size_t animatedBefore = AnimatedComponent::LiveCount();
    int answers = 0;
    {
        Runtime runtime;
        ASSERT_TRUE(runtime.navigation().Bake(NavTestWorlds::Build(NavTestWorlds::World::Flat)));
        Node& unit = runtime.scene().CreateRoot("Unit");
        unit.AddComponent<BoxCollider>();
        unit.AddComponent<Rigidbody>();
        unit.AddComponent<NavMeshAgent>().SetDestination({5.0f, 0.0f, 0.0f});
        unit.AddComponent<ClipPlayer>();
        unit.AddComponent<AsksOnDestroy>(answers);
        // A second root with its own asker: whichever root goes first, the other must still find
        // the physics, which gives 1 + 1 = 2 answers.
        runtime.scene().CreateRoot("Later").AddComponent<AsksOnDestroy>(answers);
        runtime.RunFrames(5, RuntimeFrameDt);
        // Shows that the count did rise, without which the equal count after the teardown would
        // prove nothing.
        EXPECT_GT(AnimatedComponent::LiveCount(), animatedBefore);
    }
    EXPECT_EQ(answers, 2) << "every component's OnDestroy found the physics still there";
    EXPECT_EQ(AnimatedComponent::LiveCount(), animatedBefore);
}

// The runtime steps navigation and the camera rig: a camera that follows a walking agent
// stands over where the agent is in the same frame, never a frame behind.
TEST_F(RuntimeTest, TheCameraSeesWhereTheAgentWalkedInTheSameFrame) {
    Runtime runtime;
    ASSERT_TRUE(runtime.navigation().Bake(NavTestWorlds::Build(NavTestWorlds::World::Flat)));
    Node& walker = runtime.scene().CreateRoot("Walker");
    walker.SetPosition({-5.0f, 0.0f, 0.0f});
    walker.AddComponent<NavMeshAgent>(NavAgentParams{.speed = 4.0f});
    Camera& main = runtime.scene().CreateRoot("Main").AddComponent<Camera>();
    Node& rig = runtime.scene().CreateRoot("Rig");
    rig.AddComponent<VirtualCamera>().follow = &walker;
    auto& orbit = rig.AddComponent<CameraOrbit>();
    // The offset is straight up, so the camera's x and z should equal the walker's; the height is
    // not compared.
    orbit.offset = {0.0f, 10.0f, 0.0f};
    runtime.RunFrame(RuntimeFrameDt);
    ASSERT_TRUE(walker.GetComponent<NavMeshAgent>()->SetDestination({5.0f, 0.0f, 0.0f}));
    // At speed 4, 30 frames of 1/60 s cover at most about 2 of the 10 units to the destination, so
    // the agent is still walking in the last frame.
    for (int frame = 0; frame < 30; ++frame) {
        const glm::vec3 before = walker.position();
        runtime.RunFrame(RuntimeFrameDt);
        // A standing agent would pass the two checks below without proving anything. At full speed
        // a camera one frame late would be off by about 4/60 = 0.067, far beyond the 1e-4 allowed.
        ASSERT_NE(walker.position(), before) << "frame " << frame;
        EXPECT_NEAR(main.node().position().x, walker.position().x, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(main.node().position().z, walker.position().z, 1e-4f) << "frame " << frame;
    }
}

TEST_F(RuntimeTest, APinnedClockWalksWithTheFramesAndTheDevicesClockIsLeftAlone) {
    Runtime runtime;
    const DateTime start = *LocalClock::Parse("2026-12-01T10:00");
    LocalClock::Pin(start);
    runtime.RunFrames(60, RuntimeFrameDt);
    // Each frame walks its length rounded to the clock's 100 ns ticks.
    const std::int64_t perFrame = std::llround(double(RuntimeFrameDt) * DateTime::TicksPerSecond);
    // A frame of 1/60 s is about 166666.68 ticks and rounds to 166667, so 60 frames walk 10000020
    // ticks, 20 more than a whole second. The expected value must be rounded for each frame and
    // then multiplied.
    EXPECT_EQ(LocalClock::Now().ticks, start.ticks + 60 * perFrame);
    // A frame of no length, a negative or a NaN one runs but moves no clock.
    runtime.RunFrame(0.0f);
    runtime.RunFrame(-1.0f);
    runtime.RunFrame(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(LocalClock::Now().ticks, start.ticks + 60 * perFrame);
    // The 60 frames and the three odd ones all count, though the last three moved no clock.
    EXPECT_EQ(Time::frameCount(), 63u);

    LocalClock::Unpin();
    const DateTime real = LocalClock::Now();
    runtime.RunFrames(10, 1.0f);
    // Frames that still moved the clock would add 10 s; the limit of 5 s leaves room for the real
    // time the loop takes.
    EXPECT_LT(LocalClock::Now().ticks - real.ticks, 5 * DateTime::TicksPerSecond)
        << "ten frames of a second do not move the device's clock";
}

TEST_F(RuntimeTest, TheProcessResetPutsBackEveryProcessWideValue) {
    std::vector<int> fresh;
    // Drawn right after the fixture's reset, so these are the first five numbers of the starting
    // seed.
    for (int i = 0; i < 5; ++i) {
        fresh.push_back(Random::Global().Range(0, 1000000));
    }
    {
        Runtime runtime;
        Time::SetTimeScale(0.5f);
        Time::SetFixedDeltaTime(0.05f);
        runtime.RunFrames(3, RuntimeFrameDt);
    }
    // Moves the generator off both its seed and its position, so that matching the first draws
    // takes a real reset.
    Random::SeedGlobal(99);
    Random::Global().Range(0, 10);
    ASSERT_TRUE(Layers::Global().Add("Grid"));
    int handled = 0;
    // The handler refers to a local of this test, so it must not stay installed after the test
    // ends.
    Vibration::SetHandler([&] { ++handled; });
    Vibration::Vibrate();
    LocalClock::Pin(DateTime{});

    Runtime::ResetProcess();

    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::unscaledTime(), 0.0);
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i) {
        drawn.push_back(Random::Global().Range(0, 1000000));
    }
    EXPECT_EQ(drawn, fresh) << "the generator starts again from its first seed";
    // One layer remains, so the reset goes back to a starting set and not to an empty one.
    EXPECT_EQ(Layers::Global().Count(), 1);
    EXPECT_FALSE(Layers::Global().Find("Grid"));
    EXPECT_EQ(Vibration::Count(), 0);
    // Comes after the count was checked, since it vibrates again; the one call handled dates from
    // before the reset.
    Vibration::Vibrate();
    EXPECT_EQ(handled, 1) << "the handler was dropped";
    EXPECT_NE(LocalClock::Now(), DateTime{}) << "the clock is the device's again";
}

} // namespace
} // namespace Fenwold
