#pragma once

#include "game/ui/UIScreen.h"

namespace Fenwold {

// The victory screen, lit after a won level. Its contents come with the end-of-level screens.
class WinScreen : public ComponentOf<WinScreen, UIScreen> {};

} // namespace Fenwold
