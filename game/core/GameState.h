/*
 * Defines level states and outcomes, numbered independently: WIN is 2, Win is 0.
 */
#pragma once

namespace Fenwold {

enum class GameState { READY_TO_PLAY = 0, ON = 1, WIN = 2, LOSE = 3, Move = 4, CortageAttack = 5 };
enum class GameResult { Win = 0, Lose = 1 };

const char* ToString(GameState state);

} // namespace Fenwold
