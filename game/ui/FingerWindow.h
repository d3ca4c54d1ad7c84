#pragma once

#include "game/ui/UIWindow.h"

namespace Fenwold {

// The tutorial's pointing finger. Its contents come with the tutorial.
class FingerWindow : public ComponentOf<FingerWindow, UIWindow> {};

} // namespace Fenwold
