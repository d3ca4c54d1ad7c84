/*
 * Plays a shared controller as a state index plus the seconds played in that state. State changes
 * go through Enter, whether they come from Play, a trigger, an exit time or a new controller.
 * Advance first tries one trigger transition, then plays the step in pieces, one for each state it
 * passes through, raising events after each piece. Because event handlers can change or destroy
 * the animator, Advance checks for both after every event.
 */
#include "platform/anim/Animator.h"

#include "platform/core/Console.h"

#include <algorithm>
#include <limits>

namespace Fenwold {

namespace {
// Exit-time transitions taken in one update at most; a chain of very short clips carries
// on at the next update.
constexpr int MaxExitHops = 8;
} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _triggers.clear();
    Enter(_controller ? _controller->DefaultStateIndex() : -1, 0.0);
}

// A trigger is a flag, not a count: setting it twice before an update still gives one transition.
void Animator::SetTrigger(std::string_view trigger) {
    if (!IsTriggerSet(trigger)) {
        _triggers.emplace_back(trigger);
    }
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase(_triggers, trigger);
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    return std::find(_triggers.begin(), _triggers.end(), trigger) != _triggers.end();
}

const AnimatorState* Animator::State() const {
    if (!_controller || _state < 0 || _state >= static_cast<int>(_controller->states.size())) {
        return nullptr;
    }
    return &_controller->states[static_cast<std::size_t>(_state)];
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    const AnimatorState* s = State();
    return s ? s->name : none;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = State();
    if (!s) {
        return 0.0f;
    }
    // The lower bound on the length keeps a clip of length 0 from dividing by zero.
    return static_cast<float>(_time / std::max(static_cast<double>(s->length), MinClipLength));
}

float Animator::currentStateLength() const {
    const AnimatorState* s = State();
    return s ? s->length : 0.0f;
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    const int index = _controller ? _controller->FindState(stateName) : -1;
    if (index < 0) {
        Console::Warning("Animator: no state \"" + std::string(stateName) + "\" in controller \"" +
                         (_controller ? _controller->name : std::string()) + "\"");
        return false;
    }
    const double length = std::max(
        static_cast<double>(_controller->states[static_cast<std::size_t>(index)].length), MinClipLength);
    // Turns clip lengths into seconds: 0.25 of a 2 s clip starts at 0.5 s, and a negative value
    // starts at 0. Triggers already set stay set, unlike in ResetToDefault.
    Enter(index, std::max(0.0, static_cast<double>(normalizedTime)) * length);
    return true;
}

void Animator::ResetToDefault() {
    _triggers.clear();
    Enter(_controller ? _controller->DefaultStateIndex() : -1, 0.0);
}

// Re-entering the current state counts as an entry too, which is how Advance notices a handler
// that plays the same state again. A state of -1 means none.
void Animator::Enter(int state, double time) {
    _state = state;
    _time = time;
    _entered = true;
    ++_entries;
}

bool Animator::TakeTriggerTransition() {
    // Most frames set no trigger: then no transition can be taken, and the walk of the
    // transitions with its name comparisons is skipped.
    if (_triggers.empty()) {
        return false;
    }
    const std::string& current = currentStateName();
    // The first pass looks at any-state transitions only, the second at those leaving the current
    // state, so an any-state one wins wherever it is listed.
    for (const bool anyState : {true, false}) {
        for (const AnimatorTransition& t : _controller->transitions) {
            if (t.trigger.empty() || (anyState ? !t.from.empty() : t.from != current) ||
                !IsTriggerSet(t.trigger)) {
                continue;
            }
            const int target = _controller->FindState(t.to);
            // A transition passed over here leaves its trigger set, so a later one in the list can
            // still use it. The self-transition check applies to any-state transitions only; one
            // listed from a state to itself is taken.
            if (target < 0 || (anyState && target == _state && !t.canTransitionToSelf)) {
                continue;
            }
            ResetTrigger(t.trigger);
            Enter(target, 0.0);
            return true;
        }
    }
    return false;
}

int Animator::ExitTransition() const {
    const std::string& current = currentStateName();
    int best = -1;
    float bestTime = std::numeric_limits<float>::infinity();
    const auto& transitions = _controller->transitions;
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        // The strict comparison lets the earlier listed transition win a tie. Unknown targets are
        // passed over, so the state Advance enters from this result exists.
        if (t.trigger.empty() && !t.from.empty() && t.from == current && _controller->FindState(t.to) >= 0 &&
            t.exitTime < bestTime) {
            best = static_cast<int>(i);
            bestTime = t.exitTime;
        }
    }
    return best;
}

void Animator::Advance(float dt) {
    // Also covers a missing controller, which the transition helpers below use without a check of
    // their own.
    if (!State()) {
        return;
    }
    // Handlers may swap the controller (the event names point into it) or destroy this
    // animator: keep both the controller and a way to tell.
    const std::shared_ptr<const AnimatorController> controller = _controller;
    const std::shared_ptr<Liveness> alive = GetLiveness();

    TakeTriggerTransition();

    double remaining = std::max(0.0, static_cast<double>(dt));
    std::vector<CrossedEvent> crossed;
    for (int hop = 0;; ++hop) {
        const AnimatorState& state = controller->states[static_cast<std::size_t>(_state)];
        const double length = std::max(static_cast<double>(state.length), MinClipLength);
        const double rate = std::max(0.0f, speed) * std::max(0.0f, state.speed);
        const double from = _time;
        double to = from + remaining * rate;

        // After eight exits no further one is looked for, so the ninth state plays out whatever is
        // left of the step.
        const int exit = hop < MaxExitHops ? ExitTransition() : -1;
        bool leaving = false;
        if (exit >= 0) {
            // An exit time already behind the playback position is taken at once, without moving
            // time backwards.
            const double exitAt = std::max(
                from, static_cast<double>(controller->transitions[static_cast<std::size_t>(exit)].exitTime) *
                          length);
            if (to >= exitAt) {
                leaving = true;
                // Keeps the part of the step not yet played. At rate 1, from 0.8 s with the exit
                // at 1.0 s and 0.5 s to play, 0.2 s is used and the next state gets 0.3 s. At rate
                // 0 no time is used, and the division is avoided.
                remaining = rate > 0.0 ? std::max(0.0, remaining - (exitAt - from) / rate) : remaining;
                to = exitAt;
            }
        }

        const bool includeFrom = _entered;
        _entered = false;
        // Stored before the events are raised, so that a Play in a handler has the last word on
        // the time.
        _time = to;
        crossed.clear();
        CollectCrossedEvents(state.events, length, state.loop, from, to, includeFrom, crossed, leaving);
        const std::uint64_t entries = _entries;
        for (const CrossedEvent& e : crossed) {
            OnAnimationEvent.Invoke(*e.name);
            // The liveness comes first because _entries is a member and must not be read once the
            // animator is destroyed.
            if (!alive->alive || _entries != entries) {
                return;
            }
        }
        if (!leaving) {
            return;
        }
        const auto& t = controller->transitions[static_cast<std::size_t>(exit)];
        Enter(controller->FindState(t.to), 0.0);
    }
}

} // namespace Fenwold
