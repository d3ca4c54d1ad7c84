#pragma once

#include "game/ui/TowerUIBar.h"

namespace Fenwold {

// A stretch of road on the progress bar, between the start, the towers and the finish.
class TowerUIBetween : public ComponentOf<TowerUIBetween, TowerUIBar> {};

} // namespace Fenwold
