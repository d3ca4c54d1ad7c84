#pragma once

#include "game/ui/UIBindable.h"
#include "platform/scene/Component.h"

namespace Fenwold {

// Base of the component on a screen's root node. A screen fills the display during one
// phase of play; it is shown by activating its node and hidden by deactivating it
// (UIManager), which runs its components' on-show behaviour (OnEnable) and stops their
// timed sequences.
class UIScreen : public Component, public UIBindable {};

} // namespace Fenwold
