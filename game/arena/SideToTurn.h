#pragma once

namespace Fenwold {

// The side of a camera turn on the road.
enum class SideToTurn { Left = 0, Right = 1 };

} // namespace Fenwold
