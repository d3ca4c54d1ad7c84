#pragma once

namespace Fenwold {

// The lobby figures of one army tier. The lobby's unit damage is damage × armyCount.
struct ArmyStats {
    int damage = 0;
    int health = 0;
};

} // namespace Fenwold
