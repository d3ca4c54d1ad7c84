#pragma once

namespace Fenwold {

// The state a tower circle of the progress bar shows. Skipped is never requested.
enum class TowerImageType { Next = 0, Skipped = 1, Destroyed = 2 };

} // namespace Fenwold
