#pragma once

#include <cstdint>

namespace Fenwold {

// The clocks of the frame loop, read by game code. Game time follows `timeScale`;
// real (unscaled) time does not. Inside a fixed step, `deltaTime` is the fixed-step
// length, so the same code reads the right step in both passes.
class Time {
public:
    // Timed waits, delayed calls and delayed destroys fall due this much early at most, so
    // that a sum of float frame lengths a hair short of the delay (five frames of 0.02f
    // against 0.1f) does not cost a whole extra frame. Far below any frame's length.
    static constexpr double DueTolerance = 1e-5;

    static float deltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    // Seconds of game time since the loop started; inside a fixed step, the fixed clock.
    static double time() { return _inFixedStep ? _fixedTime : _time; }
    static double fixedTime() { return _fixedTime; }
    static double unscaledTime() { return _unscaledTime; }
    static float timeScale() { return _timeScale; }
    // Frames completed since the loop started.
    static std::uint64_t frameCount() { return _frameCount; }
    static bool inFixedStep() { return _inFixedStep; }
    // The number of the frame being run (from 1), and of the last fixed step begun.
    // Waits and delayed calls are stamped with these so none ends where it began.
    static std::uint64_t frameIndex() { return _frameIndex; }
    static std::uint64_t fixedStepIndex() { return _fixedStepIndex; }

    // Negative scales count as 0 (paused).
    static void SetTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }
    // Ignored unless positive.
    static void SetFixedDeltaTime(float dt) {
        if (dt > 0.0f) {
            _fixedDeltaTime = dt;
        }
    }
    // Back to a fresh process (tests, a new run).
    static void Reset() {
        _deltaTime = 0.0f;
        _unscaledDeltaTime = 0.0f;
        _fixedDeltaTime = 0.02f;
        _time = 0.0;
        _fixedTime = 0.0;
        _unscaledTime = 0.0;
        _timeScale = 1.0f;
        _frameCount = 0;
        _frameIndex = 0;
        _fixedStepIndex = 0;
        _inFixedStep = false;
    }

private:
    friend class FrameLoop;
    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline float _fixedDeltaTime = 0.02f;
    static inline double _time = 0.0;
    static inline double _fixedTime = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline float _timeScale = 1.0f;
    static inline std::uint64_t _frameCount = 0;
    static inline std::uint64_t _frameIndex = 0;
    static inline std::uint64_t _fixedStepIndex = 0;
    static inline bool _inFixedStep = false;
};

} // namespace Fenwold
