#pragma once

#include "game/data/CreatureData.h"

#include <string>

namespace Fenwold {

// The cortege's configuration. Maximum health is HealthBasic + HealthMultiplier × the save
// record's cortegeHealth; gun damage is DamageBasic + DamageMultimpier × cortegePower.
struct CortegeData {
    // Name of the cortege template shown in the lobby.
    std::string CortegeVisual;
    int HealthBasic = 0;
    int HealthMultiplier = 0;
    int DamageBasic = 0;
    // Spelled so throughout the game's data.
    int DamageMultimpier = 0;
    // A creature kind tied to the cortege, or nullptr; owned by the loaded configuration.
    const Fenwold::CreatureData* CreatureData = nullptr;
};

} // namespace Fenwold
