#pragma once

#include "game/flow/FlowPart.h"

namespace Fenwold {

// The controller's boot, once per scene load: the save record read (and the time away
// measured at a fresh start of the app, before Login stamps the new one), the level's
// incomes and price multiplier, the lobby army, the companion left from the last level,
// every lobby label and button, the end screens' buttons, the offline-income window and the
// lobby's flyers; the game state is then READY_TO_PLAY.
class GameBoot : public FlowPart {
public:
    using FlowPart::FlowPart;

    void PrepareGame();

private:
    void ManagePlayerData();
    void ManageCreatures();
    void ManageArmies();
    void ManageUI();
    // Opens the offline-income window over the lobby when the controller's _income is above 0.
    void ShowOfflineIncome();
    // Flyers cross the lobby now and then; a tapped one pays its reward.
    void StartFlights();
};

} // namespace Fenwold
