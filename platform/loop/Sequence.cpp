/*
 * Builds the awaiters that sequences pass to co_await: each stamps its wait with the current frame
 * or fixed-step index and, for timed waits, the clock value at which it ends. Suspending on one
 * moves that wait into the sequence's shared state, where the runner's passes test it.
 */
#include "platform/loop/Sequence.h"

#include "platform/loop/Time.h"

namespace Fenwold {

void SequenceAwaiter::await_suspend(Sequence::Handle h) {
    SequenceState* state = h.promise().state;
    // `h` may be a nested sequence, so it is recorded as the leaf: the runner resumes this
    // coroutine and not the root.
    state->leaf = h;
    state->wait = std::move(_wait);
}

namespace {
SequenceWait Stamped(SequenceWait::Kind kind, double until = 0.0) {
    SequenceWait w;
    w.kind = kind;
    w.until = until;
    w.since = kind == SequenceWait::Kind::FixedStep ? Time::fixedStepIndex() : Time::frameIndex();
    return w;
}
} // namespace

SequenceAwaiter WaitNextFrame() {
    return SequenceAwaiter(Stamped(SequenceWait::Kind::NextFrame));
}

SequenceAwaiter WaitForEndOfFrame() {
    SequenceWait w = Stamped(SequenceWait::Kind::EndOfFrame);
    // Waiting for the end of the frame we are in is allowed (unlike the other waits):
    // mark it as begun in the previous frame.
    w.since = w.since == 0 ? 0 : w.since - 1;
    w.until = -1.0;
    return SequenceAwaiter(std::move(w));
}

SequenceAwaiter WaitForFixedUpdate() {
    return SequenceAwaiter(Stamped(SequenceWait::Kind::FixedStep));
}

SequenceAwaiter WaitForSeconds(float seconds) {
    // At game time 10.0, a wait of 0.5 seconds is due at 10.5.
    return SequenceAwaiter(Stamped(SequenceWait::Kind::GameSeconds, Time::time() + seconds));
}

SequenceAwaiter WaitForSecondsRealtime(float seconds) {
    return SequenceAwaiter(Stamped(SequenceWait::Kind::RealSeconds, Time::unscaledTime() + seconds));
}

SequenceAwaiter WaitUntil(std::function<bool()> predicate) {
    SequenceWait w = Stamped(SequenceWait::Kind::Until);
    w.predicate = std::move(predicate);
    return SequenceAwaiter(std::move(w));
}

} // namespace Fenwold
