#include "platform/frame/FrameLoop.h"

#include "platform/loop/Time.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace Fenwold {

void FrameLoop::RemoveService(LoopService* service) {
    std::erase(_services, service);
}

bool FrameLoop::HasService(const LoopService* service) const {
    return std::find(_services.begin(), _services.end(), service) != _services.end();
}

void FrameLoop::RunFrame(float realDeltaTime) {
    // NaN compares false both ways: it counts as 0 like a negative length.
    const float real = realDeltaTime > 0.0f ? std::min(realDeltaTime, _maxDeltaTime) : 0.0f;
    Time::_frameIndex = Time::_frameCount + 1;
    Time::_unscaledDeltaTime = real;
    Time::_unscaledTime += real;
    Time::_deltaTime = real * Time::_timeScale;
    Time::_time += Time::_deltaTime;

    // Copy the service list: a service may be removed (and freed) by a callback it runs,
    // so each call checks that it is still there; one added starts with the next frame.
    const std::vector<LoopService*> services = _services;
    auto each = [&](auto&& call) {
        for (LoopService* s : services) {
            if (HasService(s)) {
                call(*s);
            }
        }
    };

    _accumulator += Time::_deltaTime;
    _lastFixedSteps = 0;
    const double step = Time::_fixedDeltaTime;
    // A small tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
    constexpr double epsilon = 1e-9;
    while (_accumulator + epsilon >= step) {
        if (_lastFixedSteps == _maxFixedSteps) {
            // Dropped steps take their game time with them, so that the game clock never
            // runs a step or more ahead of the fixed clock (a wait begun in a fixed step
            // would otherwise end early after every stall).
            Time::_time -= _accumulator;
            Time::_deltaTime = static_cast<float>(Time::_deltaTime - _accumulator);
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
        each([&](LoopService& s) { s.FixedStep(static_cast<float>(step)); });
        Time::_inFixedStep = false;
    }
    if (_accumulator < 0.0) {
        _accumulator = 0.0;
    }

    each([](LoopService& s) { s.Input(); });
    _scene.RunStarts();
    _scene.RunUpdate();
    _scene.ResumeFrameSequences();
    _scene.RunDelayed();
    each([](LoopService& s) { s.Animate(Time::_deltaTime); });
    _scene.RunLateUpdate();
    each([](LoopService& s) { s.Draw(); });
    _scene.ResumeEndOfFrameSequences();
    _scene.FlushDestroys();
    each([](LoopService& s) { s.EndFrame(); });
    ++Time::_frameCount;
    _scene.ProcessReload();
}

} // namespace Fenwold
