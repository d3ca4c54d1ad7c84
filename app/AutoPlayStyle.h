#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace Fenwold {

// How the built-in player plays (`--autoplay-style`): "good", a quick player who watches
// the whole field, or "casual", who reacts a second late, lets about one squad in three
// come all the way to the cortege, hits a tower it sees only now and then and buys one
// upgrade a visit. Both only do what a person can: tap what is on screen while it is there.
//
//   AutoPlayStyle style = *AutoPlayStyle::Named("casual", seed);
//   if (style.Noticed(since, now) && style.Chance(style.towerShare)) { /* tap */ }
class AutoPlayStyle {
public:
    // The names `--autoplay-style` takes, for its messages.
    static constexpr const char* Names = "good|casual";

    // The style of that name, its dice seeded from `seed` (the run's seed); nothing for an
    // unknown name.
    static std::optional<AutoPlayStyle> Named(std::string_view name, std::uint32_t seed);

    std::string name;
    // Game seconds between a thing coming into reach (a squad, the rage button, a repair
    // kit worth fetching) and the first tap on it.
    double reactionSeconds = 0.0;
    // How often the player looks at the arena and taps, in game seconds.
    double turnSeconds = 0.25;
    // Units sent in one turn, at most.
    int tapsPerTurn = 2;
    // Share of the squads met as they come; the others only once they hit the cortege.
    double squadShare = 1.0;
    // Share of the turns on which a standing tower in view is hit.
    double towerShare = 1.0;
    // Whether coin boxes are fetched (a repair kit always is, when the cortege is hurt).
    bool fetchesBoxes = true;
    // Upgrades bought a lobby visit; 0 for as many as the coins allow.
    int upgradesPerLobby = 0;
    // Whether it waits in the lobby now and then for the flyer to come by.
    bool lingersForFlyer = true;

    // True `share` of the time, from the style's own dice: the player's choices repeat for a
    // seed and leave the game's random numbers alone.
    bool Chance(double share);
    // Whether something first seen at `since` has been seen long enough to be acted on at
    // `now` (game seconds).
    bool Noticed(double since, double now) const { return now - since >= reactionSeconds - 1e-6; }

private:
    std::mt19937 _dice;
};

} // namespace Fenwold
