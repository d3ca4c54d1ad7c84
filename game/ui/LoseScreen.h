#pragma once

#include "game/ui/EndScreen.h"

namespace Fenwold {

// The defeat screen, lit after a lost level: the consolation income with the roulette, and
// a next button shown 2 s after the screen asks for it, as EndScreen has them. The game
// controller binds the buttons that pay and leave.
class LoseScreen : public ComponentOf<LoseScreen, EndScreen> {};

} // namespace Fenwold
