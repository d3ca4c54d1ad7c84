#pragma once

namespace Fenwold {

// A runtime service stepped by the frame loop at its fixed points (physics, input,
// animation, drawing). Every hook defaults to nothing.
class LoopService {
public:
    virtual ~LoopService() = default;
    // After the fixed-step updates and fixed-step sequences: integrate, report contacts.
    virtual void FixedStep(float /*dt*/) {}
    // Before the updates: deliver taps and pointer events.
    virtual void Input() {}
    // After the delayed calls: advance animation by game time.
    virtual void Animate(float /*dt*/) {}
    // After the after-all-updates pass.
    virtual void Draw() {}
    // Last in the frame: after the end-of-frame sequences and the deferred destroys,
    // before a requested scene reload. Whatever the frame changed is settled here.
    virtual void EndFrame() {}
};

} // namespace Fenwold
