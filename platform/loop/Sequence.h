#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Fenwold {

class SequenceRunner;

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, NextFrame, EndOfFrame, FixedStep, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::None;
    // For the timed kinds: the game or real time at which it resumes.
    double until = 0.0;
    // The frame (or fixed step) in which the wait began: a wait never ends in it.
    std::uint64_t since = 0;
    std::function<bool()> predicate;
};

// The shared state of one started sequence: the innermost running coroutine and what
// it waits for. Nested sequences share their parent's state.
struct SequenceState {
    std::coroutine_handle<> leaf;
    SequenceWait wait;
    bool finished = false;
};

// A timed sequence: a coroutine owned by a component (Component::StartSequence). It
// runs its first step when started and resumes after each wait:
//
//   Sequence Blink() {
//       co_await WaitForSeconds(0.5f);   // game time
//       co_await WaitNextFrame();
//       co_await Other();                // another sequence, run to its end
//   }
//
// A Sequence that is never started or awaited is destroyed without running.
class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            promise_type& p = h.promise();
            if (p.continuation) {
                p.state->leaf = p.continuation;
                return p.continuation;
            }
            if (p.state) {
                p.state->finished = true;
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        promise_type() { ++_liveFrames; }
        ~promise_type() { --_liveFrames; }
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        SequenceState* state = nullptr;
        std::coroutine_handle<> continuation;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // Game code does not throw; an escaped exception is a programming error.
        void unhandled_exception() { std::terminate(); }
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    // Coroutine frames of sequences alive in this process, started or not, nested ones
    // included: a sequence that was ended but never freed stays in this count.
    static std::size_t LiveFrames() { return _liveFrames; }

    // Awaiting a sequence runs it at once, inside the caller, to its end.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        promise_type& p = _handle.promise();
        p.continuation = parent;
        p.state = parent.promise().state;
        p.state->leaf = _handle;
        return _handle;
    }
    void await_resume() const noexcept {}

private:
    friend class SequenceRunner;
    explicit Sequence(Handle h) : _handle(h) {}
    Handle Release() { return std::exchange(_handle, nullptr); }
    void Destroy() {
        if (_handle) {
            _handle.destroy();
            _handle = nullptr;
        }
    }

    Handle _handle;
    static inline std::size_t _liveFrames = 0;
};

// The waits. Each suspends the sequence until the runner's matching pass finds it due.
class SequenceAwaiter {
public:
    explicit SequenceAwaiter(SequenceWait wait) : _wait(std::move(wait)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}

private:
    SequenceWait _wait;
};

// Resumes at the next frame's sequence pass (after updates).
SequenceAwaiter WaitNextFrame();
// Resumes after the drawing of this frame (or the next, when already past it).
SequenceAwaiter WaitForEndOfFrame();
// Resumes in the next fixed step, after the fixed-step updates.
SequenceAwaiter WaitForFixedUpdate();
// Resumes once `seconds` of game time have passed (at the first frame pass at or after
// that time, within Time::DueTolerance; never in the frame it started waiting). Zero or
// less waits one frame.
SequenceAwaiter WaitForSeconds(float seconds);
// The same in real time, which ignores the time scale.
SequenceAwaiter WaitForSecondsRealtime(float seconds);
// Resumes at the first frame pass where `predicate` is true (checked from the next frame).
SequenceAwaiter WaitUntil(std::function<bool()> predicate);

} // namespace Fenwold
