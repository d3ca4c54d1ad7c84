#pragma once

#include "game/ui/UIWindow.h"

namespace Fenwold {

// Presents a creature kind reached for the first time, over the lobby. Its contents come with the creature
// cards.
class UnlockedCardWindow : public ComponentOf<UnlockedCardWindow, UIWindow> {};

} // namespace Fenwold
