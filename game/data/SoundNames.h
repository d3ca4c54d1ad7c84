#pragma once

namespace Fenwold {

// The names the game asks the device's sound for (platform Sound). The desktop front end
// synthesises one sound per name; a name it does not know is silent.
struct SoundNames {
    static constexpr const char* Tap = "tap";             // a squad, a tower or a pick-up tapped
    static constexpr const char* Button = "button";       // an interface button
    static constexpr const char* Coin = "coin";           // coins paid to the player
    static constexpr const char* Hit = "hit";             // a creature or a tower takes a blow
    static constexpr const char* TowerFall = "towerFall"; // a tower falls
    static constexpr const char* PickUp = "pickUp";       // a pick-up is taken
    static constexpr const char* Merge = "merge";         // two creatures become one
    static constexpr const char* Purchase = "purchase";   // coins spent on an upgrade
    static constexpr const char* Refused = "refused";     // a purchase the coins cannot pay
    static constexpr const char* Rage = "rage";           // the rage button fired
    static constexpr const char* RouletteTick = "rouletteTick";
    static constexpr const char* RouletteStop = "rouletteStop";
    static constexpr const char* Win = "win";
    static constexpr const char* Lose = "lose";
    static constexpr const char* CortegeDestroyed = "cortegeDestroyed";
    static constexpr const char* Heal = "heal"; // the companion heals the army

    // The loops: the lobby's, and each arena's by its name ("Greenmarch").
    static constexpr const char* LobbyMusic = "Lobby";
};

} // namespace Fenwold
