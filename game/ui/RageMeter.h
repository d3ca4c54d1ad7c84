#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace Fenwold {

// What the arena screen's rage bar reads of the rage meter (Rage, above the interface,
// implements it): the meter's reach and the moments it changes.
class RageMeter : public Component {
public:
    // The meter's new value, 0 .. RageMaxValue().
    Event<float> OnRangeValueChange;
    // The meter is full: the rage button may be pressed.
    Event<> OnRageIsCharged;

    virtual float RageMaxValue() const = 0;
};

} // namespace Fenwold
