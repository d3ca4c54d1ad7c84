#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class RectTransform;

// Pulses a button from when it starts: its scale grows at 10 units per second until x
// passes `scaleUP`, holds 0.1 s, shrinks at the same rate until x falls below `scaleDOWN`,
// holds 0.1 s, and again. Stepped at the end of every frame and not snapped to the limits,
// so it overshoots each by at most one frame's change. Hiding the node stops the pulse;
// shown again, the button does not pulse until it is made anew (a scene reload).
class ContinueBtn : public ComponentOf<ContinueBtn>, public UIBindable {
public:
    // Authored: the largest and smallest scale of the pulse.
    float scaleUP = 1.1f;
    float scaleDOWN = 1.0f;
    // The node's rectangle, taken at Start.
    Ref<RectTransform> rectTransform;

    void Start() override;
    void DescribeFields(UIFields& fields) override;

private:
    Sequence Pulse();
};

} // namespace Fenwold
