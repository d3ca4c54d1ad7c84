#pragma once

#include "game/ui/TowerUIBar.h"

namespace Fenwold {

// The first element of the road progress bar.
class TowerUIStart : public ComponentOf<TowerUIStart, TowerUIBar> {};

} // namespace Fenwold
