/*
 * Looks up states by name and checks an authored controller. Transitions and the default state
 * refer to states by name, so FindState serves both playback and validation. Validate gathers its
 * messages in one list and carries on after each problem.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/ClipEventChecks.h"

#include <cmath>
#include <unordered_set>

namespace Fenwold {

// When two states share a name, the first is found and the other cannot be reached by name.
int AnimatorController::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A default name that matches no state gives -1 rather than falling back to the first state.
int AnimatorController::DefaultStateIndex() const {
    if (defaultState.empty()) {
        return states.empty() ? -1 : 0;
    }
    return FindState(defaultState);
}

std::vector<std::string> AnimatorController::Validate(std::string_view source, std::string_view path) const {
    std::vector<std::string> errors;
    // With the path "controllers[0]" the messages begin "source: controllers[0]."; with an empty
    // path the field follows the source directly.
    const std::string at = std::string(source) + ": " + (path.empty() ? "" : std::string(path) + ".");
    if (states.empty()) {
        errors.push_back(at + "states: expected at least one state");
    }
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        const std::string field = at + "states[" + std::to_string(i) + "].";
        // Nameless states are not added to the set, so several of them are each reported as
        // nameless, not as duplicates.
        if (s.name.empty()) {
            errors.push_back(field + "name: expected the state's name");
        } else if (!seen.insert(s.name).second) {
            errors.push_back(field + "name: expected a name no other state has, \"" + s.name + "\" is taken");
        }
        if (!(std::isfinite(s.length) && s.length > 0.0f)) {
            errors.push_back(field + "length: expected a positive number of seconds");
        }
        // A speed of 0 is accepted and holds the state still.
        if (!(std::isfinite(s.speed) && s.speed >= 0.0f)) {
            errors.push_back(field + "speed: expected a number of 0 or more");
        }
        CheckClipEvents(s.events, s.length, field, errors);
    }
    if (!defaultState.empty() && FindState(defaultState) < 0) {
        errors.push_back(at + "defaultState: expected the name of a state, not \"" + defaultState + "\"");
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::string field = at + "transitions[" + std::to_string(i) + "].";
        if (!t.from.empty() && FindState(t.from) < 0) {
            errors.push_back(field + "from: expected the name of a state (or empty for any state), not \"" +
                             t.from + "\"");
        }
        if (FindState(t.to) < 0) {
            errors.push_back(field + "to: expected the name of a state, not \"" + t.to + "\"");
        }
        // Only a transition without a trigger depends on its exit time, so the value is not
        // checked on the others. It is in clip lengths: 1 is the end of the first pass, and larger
        // values are allowed.
        if (t.trigger.empty()) {
            if (t.from.empty()) {
                errors.push_back(field + "trigger: expected a trigger on an any-state transition");
            }
            if (!(std::isfinite(t.exitTime) && t.exitTime > 0.0f)) {
                errors.push_back(field + "exitTime: expected a positive normalised time");
            }
        }
    }
    return errors;
}

} // namespace Fenwold
