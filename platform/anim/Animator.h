#pragma once

#include "platform/anim/AnimatedComponent.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// Plays an AnimatorController on its node: one current state, named triggers, events.
//
//   auto& animator = node.AddComponent<Animator>(controller);  // starts in the default state
//   animator.OnAnimationEvent.Add(&self, [&](const std::string& name) { ... });
//   if (!animator.IsName("ATTACK")) animator.SetTrigger("ATTACK");
//
// An update (Advance, run by the AnimationService after the frame's delayed calls):
//   1. takes at most one trigger transition (any-state ones first, see AnimatorController),
//      consuming its trigger and entering its state at time 0;
//   2. plays the current state on by dt × speed × the state's speed, raising the events it
//      passes: a looping state raises each once per loop crossed (a step over three loops
//      raises it three times), one that does not loop once; an event at time 0 fires when
//      the state is entered;
//   3. takes exit-time transitions the playback reaches, handing the rest of the step to
//      the next state (at most 8 in one update).
// So a trigger set during a frame's updates shows in the state name from the next frame's
// updates on. A trigger no transition uses stays set until one does or ResetTrigger.
//
// The state is kept while the node is inactive or the animator disabled (neither advances).
// A copy (a template's) starts where the original stands, shares its controller, and has
// no listeners.
class Animator : public ComponentOf<Animator, AnimatedComponent> {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Raised with the event's name as playback passes it. Handlers may set triggers,
    // change state with Play, or destroy the animator; after a Play or a destroy the rest
    // of that update's events are dropped.
    Event<const std::string&> OnAnimationEvent;

    // Replaces the controller and enters its default state; triggers are cleared.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }

    // Triggers. Names no transition uses are kept but never consumed.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;

    // The current state's name; empty with no controller or a controller without states.
    const std::string& currentStateName() const;
    bool IsName(std::string_view stateName) const { return currentStateName() == stateName; }
    // Playback of the current state in clip lengths: 0 on entry, 1 at the end of the first
    // pass; it goes on growing (2.5 is halfway through the third loop, or, for a clip that
    // does not loop, 1.5 lengths after it ended on its last frame).
    float normalizedTime() const;
    // The current state's clip length in seconds; 0 with no state.
    float currentStateLength() const;

    // Multiplies every state's speed; below 0 counts as 0.
    float speed = 1.0f;

    // Jumps to a state at once, at `normalizedTime`, without a transition; events at that
    // very moment fire at the next update. Returns false (and changes nothing) when the
    // controller has no such state.
    bool Play(std::string_view stateName, float normalizedTime = 0.0f);
    // Back to the default state at time 0 with no triggers set.
    void ResetToDefault();

    void Advance(float dt) override;

private:
    const AnimatorState* State() const;
    void Enter(int state, double time);
    bool TakeTriggerTransition();
    // Index into the controller's transitions of the earliest exit-time transition from the
    // current state, or -1.
    int ExitTransition() const;

    std::shared_ptr<const AnimatorController> _controller;
    int _state = -1;
    double _time = 0.0;         // seconds of the state's clip played since it was entered
    bool _entered = true;       // nothing played since the state was entered
    std::uint64_t _entries = 0; // counts state entries, so an event handler's Play is noticed
    std::vector<std::string> _triggers;
};

} // namespace Fenwold
