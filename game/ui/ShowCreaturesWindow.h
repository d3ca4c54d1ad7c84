#pragma once

#include "game/ui/UIWindow.h"

namespace Fenwold {

// The creature catalogue over the lobby. Its cards and tabs come with the creature cards.
class ShowCreaturesWindow : public ComponentOf<ShowCreaturesWindow, UIWindow> {};

} // namespace Fenwold
