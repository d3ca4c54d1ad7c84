/*
 * Builds one scene with its services and a frame loop, steps them together, and takes them apart
 * in reverse order. The loop gets plain pointers to services owned here, so each service must be
 * off the loop before it is freed. A frame goes through the loop first and then moves the local
 * clock.
 */
#include "platform/runtime/Runtime.h"

#include "platform/anim/AnimatedComponent.h"
#include "platform/core/Random.h"
#include "platform/device/LocalClock.h"
#include "platform/device/Sound.h"
#include "platform/device/Vibration.h"
#include "platform/loop/Time.h"
#include "platform/physics/Layers.h"

#include <cmath>
#include <cstdint>

namespace Fenwold {

// Members are built in the order the class declares them, so the scene exists before the services
// that take a reference to it, and the mesh cache before navigation takes its address.
Runtime::Runtime()
    : _scene(std::make_unique<Scene>()), _interface(std::make_unique<InterfaceService>(*_scene)),
      _loop(std::make_unique<FrameLoop>(*_scene)), _physics(std::make_unique<PhysicsService>(*_scene)),
      _navigation(std::make_unique<NavService>(*_scene, &_navMeshes)),
      _animation(std::make_unique<AnimationService>(*_scene)),
      _cameras(std::make_unique<CameraService>(*_scene)) {
    _loop->AddService(_interface.get());
    _loop->AddService(_physics.get());
    _loop->AddService(_navigation.get());
    _loop->AddService(_animation.get());
    _loop->AddService(_cameras.get());
}

Runtime::~Runtime() {
    // The scene's contents first: its components leave the services as they are destroyed.
    // The emptied scene itself goes last, since the services withdraw from it.
    _scene->Clear();
    // The loop is still alive here, so it drops each pointer while the service behind it exists.
    _loop->RemoveService(_cameras.get());
    _loop->RemoveService(_animation.get());
    _loop->RemoveService(_navigation.get());
    _loop->RemoveService(_physics.get());
    _loop->RemoveService(_interface.get());
    _cameras.reset();
    _animation.reset();
    _navigation.reset();
    _physics.reset();
    _loop.reset();
    _interface.reset();
    _scene.reset();
}

// Mixes process-wide statics with this runtime's own numbers, so a second live Runtime raises
// nodes or components but not roots or colliders.
RuntimeCounts Runtime::Counts() const {
    RuntimeCounts counts;
    counts.nodes = Node::LiveCount();
    counts.components = Component::LiveCount();
    counts.livenessRecords = Liveness::LiveCount();
    counts.roots = _scene->roots().size();
    counts.templates = _scene->templates().size();
    counts.delayedDestroys = _scene->DelayedDestroyCount();
    counts.sequences = _scene->sequences().Count();
    counts.sequenceFrames = Sequence::LiveFrames();
    counts.delayedCalls = _scene->delayedCalls().Count();
    counts.eventHandlers = EventHandlers::LiveCount();
    counts.colliders = _physics->ColliderCount();
    counts.worldColliders = _physics->world().ColliderCount();
    counts.bodies = _physics->world().BodyCount();
    counts.navAgents = _navigation->AgentCount();
    counts.crowdAgents = _navigation->CrowdCount();
    counts.animated = AnimatedComponent::LiveCount();
    return counts;
}

void Runtime::RunFrame(float realDeltaTime) {
    _loop->RunFrame(realDeltaTime);
    // Zero, negative, NaN and infinite lengths leave the clock alone, though the loop has already
    // received them; llround has no defined result for a non-finite value.
    if (realDeltaTime > 0.0f && std::isfinite(realDeltaTime)) {
        // Widened to double before scaling to keep precision. Rounding happens per frame, so 60
        // frames can differ by up to 30 ticks from one advance of their total.
        LocalClock::Advance(
            static_cast<std::int64_t>(std::llround(double(realDeltaTime) * DateTime::TicksPerSecond)));
    }
}

void Runtime::RunFrames(long count, float realDeltaTime) {
    for (long i = 0; i < count; ++i) {
        RunFrame(realDeltaTime);
    }
}

// Touches only statics and globals, so an existing Runtime keeps its scene and services.
void Runtime::ResetProcess() {
    Time::Reset();
    Random::SeedGlobal(1);
    Layers::Global().Reset();
    Vibration::ResetCount();
    Vibration::SetHandler(nullptr);
    Vibration::SetEnabled(true);
    Sound::Reset();
    LocalClock::Unpin();
}

} // namespace Fenwold
