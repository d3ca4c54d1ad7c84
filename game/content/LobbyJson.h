#pragma once

#include "game/content/ContentContext.h"
#include "game/content/JsonReader.h"

namespace Fenwold {

// Reads lobby.json into the configuration's LobbyConfig: the merge board's cells (board
// order, positions, enemy side) and their pointing box, the lobby camera, the flyer's route
// and timing, and the offline-income rule.
//
// Checked: at least LobbyConfig::MaxArmyCells cells, the first that many on the player's side
// (they hold the army); no two cells overlapping on the ground (pointing could not tell them
// apart; checked on a grid, so thousands of cells cost milliseconds, and reported for the
// first 20 overlapping cells, then counted); a camera that looks somewhere, with a field of
// view of 1 to 179 degrees; a flyer route that runs toward +x (the flyer leaves once its x
// reaches the end's); a positive speed and interval; maxMinutes at or above minMinutes.
class LobbyJson {
public:
    static void Read(const JsonReader& root, ContentContext& context);
};

} // namespace Fenwold
