#pragma once

#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorTransition.h"

#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// The authored state machine of an Animator: states, transitions between them, and the
// state it starts in. Plain data, shared by every animator that plays it.
//
//   auto controller = std::make_shared<AnimatorController>();
//   controller->states = {{.name = "IDLE"}, {.name = "ATTACK", .length = 0.8f}};
//   controller->transitions = {{.from = "", .to = "ATTACK", .trigger = "ATTACK"}};
//
// Transitions are tried in this order at each update: the any-state ones as listed, then
// those from the current state as listed; the first that applies is taken.
struct AnimatorController {
    std::string name{};
    std::vector<AnimatorState> states{};
    std::vector<AnimatorTransition> transitions{};
    // Empty: the first state.
    std::string defaultState{};

    // Index of the state named `name`, or -1.
    int FindState(std::string_view stateName) const;
    // Index of the state an animator starts in, or -1 when there are no states (or the
    // default state names none).
    int DefaultStateIndex() const;

    // One message per problem, "<source>: <field>: <what was expected>", e.g.
    // "content/creatures.json: controllers[0].transitions[2].to: expected the name of a
    // state". `path` is the controller's own place in the file; empty when it is the file.
    // Empty when the controller is sound. An animator plays an unsound controller without
    // crashing: it skips transitions to unknown states and plays clips of length 0 as
    // MinClipLength long.
    std::vector<std::string> Validate(std::string_view source, std::string_view path = {}) const;
};

} // namespace Fenwold
