/*
 * Advances the clocks by one frame, then drives the scene and its services through it. Scaled game
 * time feeds an accumulator that is spent in whole fixed steps; input, updates, animation and
 * drawing follow once per frame. Destroys are flushed after the last sequences have resumed, and a
 * reload comes last, when no other work of the frame remains.
 */
#include "platform/loop/FrameLoop.h"

#include "platform/loop/Time.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace Fenwold {

void FrameLoop::RemoveService(LoopService* service) {
    std::erase(_services, service);
}

void FrameLoop::RunFrame(float realDeltaTime) {
    const float real = std::clamp(realDeltaTime, 0.0f, _maxDeltaTime);
    // The index names the frame in progress; the count catches up only near the end.
    Time::_frameIndex = Time::_frameCount + 1;
    Time::_unscaledDeltaTime = real;
    Time::_unscaledTime += real;
    Time::_deltaTime = real * Time::_timeScale;
    Time::_time += Time::_deltaTime;

    // Copy the service list: a service may be removed by a callback it runs.
    const std::vector<LoopService*> services = _services;

    _accumulator += Time::_deltaTime;
    _lastFixedSteps = 0;
    const double step = Time::_fixedDeltaTime;
    // A small tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
    constexpr double epsilon = 1e-9;
    // With a step of 0.02, 0.05 accumulated runs two steps and carries 0.01 into the next frame.
    while (_accumulator + epsilon >= step) {
        if (_lastFixedSteps == _maxFixedSteps) {
            // The backlog is dropped at the cap, so one slow frame does not burden the next.
            _accumulator = 0.0;
            break;
        }
        _accumulator -= step;
        ++_lastFixedSteps;
        ++Time::_fixedStepIndex;
        Time::_fixedTime += step;
        Time::_inFixedStep = true;
        _scene.RunStarts();
        _scene.RunFixedUpdate();
        _scene.ResumeFixedSequences();
        for (LoopService* s : services) {
            s->FixedStep(static_cast<float>(step));
        }
        Time::_inFixedStep = false;
    }
    // The tolerance can admit a step slightly early, leaving a tiny negative remainder.
    if (_accumulator < 0.0) {
        _accumulator = 0.0;
    }

    for (LoopService* s : services) {
        s->Input();
    }
    _scene.RunStarts();
    _scene.RunUpdate();
    _scene.ResumeFrameSequences();
    _scene.RunDelayed();
    for (LoopService* s : services) {
        s->Animate(Time::_deltaTime);
    }
    _scene.RunLateUpdate();
    for (LoopService* s : services) {
        s->Draw();
    }
    _scene.ResumeEndOfFrameSequences();
    _scene.FlushDestroys();
    ++Time::_frameCount;
    _scene.ProcessReload();
}

} // namespace Fenwold
