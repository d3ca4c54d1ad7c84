#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

// A pick-up as the unit sent to fetch it sees it: the arena's pick-ups (BoostArena, above
// the creatures) implement it.
class BoostTarget : public Component {
public:
    // The unit reached it: what the pick-up gives happens now.
    virtual void Activate() = 0;
};

} // namespace Fenwold
