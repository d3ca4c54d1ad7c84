/*
 * Maps each GameState to its enumerator's exact spelling, as a string literal the caller must not
 * free.
 */
#include "game/core/GameState.h"

namespace Fenwold {

const char* ToString(GameState state) {
    switch (state) {
    case GameState::READY_TO_PLAY:
        return "READY_TO_PLAY";
    case GameState::ON:
        return "ON";
    case GameState::WIN:
        return "WIN";
    case GameState::LOSE:
        return "LOSE";
    case GameState::Move:
        return "Move";
    case GameState::CortageAttack:
        return "CortageAttack";
    }
    // Reached only by a value outside the enumerators, such as 6.
    return "?";
}

} // namespace Fenwold
