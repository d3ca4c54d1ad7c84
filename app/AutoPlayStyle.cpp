#include "app/AutoPlayStyle.h"

namespace Fenwold {

std::optional<AutoPlayStyle> AutoPlayStyle::Named(std::string_view name, std::uint32_t seed) {
    AutoPlayStyle style;
    style.name = std::string(name);
    // Apart from the game's own seed, so a style's choices do not follow the enemy draws.
    style._dice.seed(seed * 2654435761u + 0x9e3779b9u);
    if (name == "good") {
        return style;
    }
    if (name == "casual") {
        style.reactionSeconds = 1.0;
        // A glance every half second, one finger.
        style.turnSeconds = 0.5;
        style.tapsPerTurn = 1;
        style.squadShare = 2.0 / 3.0;
        style.towerShare = 0.5;
        style.fetchesBoxes = false;
        style.upgradesPerLobby = 1;
        style.lingersForFlyer = false;
        return style;
    }
    return std::nullopt;
}

bool AutoPlayStyle::Chance(double share) {
    if (share >= 1.0) {
        return true;
    }
    if (share <= 0.0) {
        return false;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(_dice) < share;
}

} // namespace Fenwold
