#pragma once

#include "game/ui/UIBindable.h"
#include "platform/scene/Component.h"

namespace Fenwold {

// Base of the component on a window's root node. A window is drawn over the current
// screen; shown and hidden like a screen (UIScreen).
class UIWindow : public Component, public UIBindable {};

} // namespace Fenwold
