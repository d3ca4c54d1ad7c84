#pragma once

#include <string>

namespace Fenwold {

// A way out of a state, taken at an animator update.
//
// - With a `trigger`: taken at the first update at which that trigger is set, whatever the
//   playback time; the trigger is consumed.
// - Without one (an exit-time transition): taken when the state's normalised time reaches
//   `exitTime` (1: the end of the clip's first pass), such as a clip that does not loop
//   handing over to the next state.
//
// `from` empty means any state (trigger transitions only). An any-state transition does
// not re-enter the state it leads to unless `canTransitionToSelf`, so a trigger set while
// already there stays set, unconsumed.
struct AnimatorTransition {
    std::string from{};
    std::string to{};
    std::string trigger{};
    float exitTime = 1.0f;
    bool canTransitionToSelf = false;
};

} // namespace Fenwold
