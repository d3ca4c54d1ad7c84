#pragma once

#include "game/ui/UIWindow.h"

namespace Fenwold {

// Offers the coins earned while the game was closed. Its contents come with offline income.
class OfflineIncomeWindow : public ComponentOf<OfflineIncomeWindow, UIWindow> {};

} // namespace Fenwold
