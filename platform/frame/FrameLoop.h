#pragma once

#include "platform/loop/LoopService.h"

#include <vector>

namespace Fenwold {

class Scene;

// Drives a scene one frame at a time. Per frame, in this order:
//
//   1. fixed steps while the accumulated game time allows (at most `maxFixedSteps`):
//      starts, FixedUpdate, sequences waiting for a fixed step, services' FixedStep
//      (physics and trigger callbacks);
//   2. services' Input (taps);
//   3. starts, then Update;
//   4. sequences waiting a frame or for game / real seconds;
//   5. delayed calls by name and delayed destroys;
//   6. services' Animate;
//   7. LateUpdate;
//   8. services' Draw;
//   9. sequences waiting for the end of the frame;
//  10. deferred destroys are freed;
//  11. services' EndFrame;
//  12. a requested scene reload.
//
// The caller passes the real length of each frame; headless, that is a fixed setting, so
// a run never reads the wall clock. Frames longer than `maxDeltaTime` (real time) are
// clamped, and fixed steps beyond the cap are dropped with their game time, so a stall
// never spirals and the game clock stays less than one step ahead of the fixed clock.
class FrameLoop {
public:
    explicit FrameLoop(Scene& scene) : _scene(scene) {}

    // Services are called in the order added. One removed during a frame gets no further
    // hook in it, so it may be freed right after removal.
    void AddService(LoopService* service) { _services.push_back(service); }
    void RemoveService(LoopService* service);

    void SetMaxDeltaTime(float seconds) { _maxDeltaTime = seconds; }
    void SetMaxFixedSteps(int steps) { _maxFixedSteps = steps; }

    // Runs one frame of `realDeltaTime` seconds (negative or NaN counts as 0).
    void RunFrame(float realDeltaTime);
    // Fixed steps run in the last frame (tests).
    int lastFixedSteps() const { return _lastFixedSteps; }
    double accumulator() const { return _accumulator; }

private:
    bool HasService(const LoopService* service) const;

    Scene& _scene;
    std::vector<LoopService*> _services;
    float _maxDeltaTime = 1.0f / 3.0f;
    int _maxFixedSteps = 8;
    double _accumulator = 0.0;
    int _lastFixedSteps = 0;
};

} // namespace Fenwold
