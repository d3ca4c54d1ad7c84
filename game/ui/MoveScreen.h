#pragma once

#include "game/ui/UIScreen.h"

namespace Fenwold {

// The arena screen, lit while the cortege drives and during fights. Its HUD parts come with the arena HUD.
class MoveScreen : public ComponentOf<MoveScreen, UIScreen> {};

} // namespace Fenwold
