#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

// The captive counter the arena shows while a stage runs (on the arena screen): the
// arena initialises it at start-up with the stage's minimum and hands it the freed total
// each time a tower falls.
class ArenaSlavesPanel : public Component {
public:
    // The minimum to free for a counted win; the panel then shows 0 freed.
    virtual void Init(int slaveFreedomMinimum) = 0;
    // The captives freed so far.
    virtual void UpdateSlaveTexts(int slavesFreedom) = 0;

protected:
    ArenaSlavesPanel() = default;
    ArenaSlavesPanel(const ArenaSlavesPanel&) = default;
};

} // namespace Fenwold
