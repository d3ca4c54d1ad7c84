#pragma once

#include "platform/anim/AnimationService.h"
#include "platform/camera/CameraService.h"
#include "platform/frame/FrameLoop.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavService.h"
#include "platform/physics/PhysicsService.h"
#include "platform/runtime/RuntimeCounts.h"
#include "platform/scene/Scene.h"
#include "platform/ui/InterfaceService.h"

#include <memory>

namespace Fenwold {

// One running scene with everything it runs on: the scene, the interface, the physics,
// navigation, animation and camera services the scene holds, and the frame loop that
// steps them. It knows nothing of what the scene shows: a game puts its builder on the
// scene and builds it.
//
//   Runtime runtime;                                  // services made and on the loop
//   runtime.scene().SetBuilder(...); runtime.scene().Build();
//   runtime.RunFrame(1.0f / 60.0f);                   // one frame; a pinned clock walks
//
// The loop calls the services in this order at each of its points: interface (taps at
// the input pass), physics (fixed steps), navigation then animation (after the delayed
// calls), cameras (after all updates). Teardown runs the other way round: the scene's
// contents go first (Scene::Clear), so their components leave the services while the
// services are still there; then the services, the loop, the interface, and last the
// emptied scene they were registered with.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Scene& scene() { return *_scene; }
    const Scene& scene() const { return *_scene; }
    FrameLoop& loop() { return *_loop; }
    InterfaceService& interface() { return *_interface; }
    const InterfaceService& interface() const { return *_interface; }
    PhysicsService& physics() { return *_physics; }
    NavService& navigation() { return *_navigation; }
    AnimationService& animation() { return *_animation; }
    // Baked navigation surfaces, kept for the runtime's whole life: a reload, or a stage
    // played again, loads its surface from here instead of baking it anew.
    NavMeshCache& navMeshes() { return _navMeshes; }
    CameraService& cameras() { return *_cameras; }

    // What the scene and the services hold now (see RuntimeCounts).
    RuntimeCounts Counts() const;

    // Runs one frame of `realDeltaTime` seconds; a pinned local clock (LocalClock::Pin)
    // walks on by the same length, so time-based rules see the time pass in a run that
    // never reads the wall clock.
    void RunFrame(float realDeltaTime);
    // `count` frames of `realDeltaTime` each (none for a count of 0 or less).
    void RunFrames(long count, float realDeltaTime);

    // Puts every process-wide value of the runtime back as a fresh process has it: the
    // game clocks (and the fixed-step length), the random generator (seed 1), the named
    // layers, the vibration count and handler, the local clock (unpinned). The data
    // folder is left as it is. Run between tests, or before a new run in one process.
    static void ResetProcess();

private:
    // First: it outlives every scene and service.
    NavMeshCache _navMeshes;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<InterfaceService> _interface;
    std::unique_ptr<FrameLoop> _loop;
    std::unique_ptr<PhysicsService> _physics;
    std::unique_ptr<NavService> _navigation;
    std::unique_ptr<AnimationService> _animation;
    std::unique_ptr<CameraService> _cameras;
};

} // namespace Fenwold
