#pragma once

#include "game/ui/UIScreen.h"

namespace Fenwold {

// The defeat screen, lit after a lost level. Its contents come with the end-of-level screens.
class LoseScreen : public ComponentOf<LoseScreen, UIScreen> {};

} // namespace Fenwold
