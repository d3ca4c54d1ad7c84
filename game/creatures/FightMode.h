#pragma once

namespace Fenwold {

// What an enemy creature fights: player units, or the cortege its squad reached.
enum class FightMode { Creature = 0, Cortege = 1 };

} // namespace Fenwold
