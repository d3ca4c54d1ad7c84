#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace Fenwold {

// The lobby's authored layout (lobby.json): the merge board, the camera over it, the flyer's
// route and timing, and the offline-income rule. Positions are world units; durations seconds.
struct LobbyConfig {
    // The most creatures an army has (the save record keeps armyCount within 5..22): the
    // first this many cells hold the army and are on the player's side.
    static constexpr int MaxArmyCells = 22;

    struct Cell {
        glm::vec3 position{0.0f};
        // Never picked from, never dropped on.
        bool enemySide = false;
    };
    // In board order: cell i holds army slot i.
    std::vector<Cell> cells;
    // The pointing box of each cell (layer "Grid"), standing on the cell's position.
    glm::vec3 cellSize{1.4f, 0.2f, 1.4f};

    // The main camera in the lobby.
    glm::vec3 cameraPosition{0.0f, 12.0f, -12.0f};
    glm::vec3 cameraLookAt{0.0f, 0.0f, 0.0f};
    float cameraFieldOfView = 50.0f;

    // The flyer crosses from flyerStart to flyerEnd (flyerEnd.x > flyerStart.x) at
    // flyerSpeed world units per fixed step; the first one leaves flyerFirstDelay after the
    // lobby opens, then one every flyerInterval while the lobby is shown and none is flying.
    glm::vec3 flyerStart{-10.0f, 4.0f, 0.0f};
    glm::vec3 flyerEnd{10.0f, 4.0f, 0.0f};
    float flyerSpeed = 0.05f;
    float flyerFirstDelay = 12.0f;
    float flyerInterval = 40.0f;
    // A tapped flyer pays this share of the current level's win income (at least 1 coin).
    float flyerRewardShare = 0.25f;

    // Offline income: rewardPerMinute coins for each minute away above minMinutes, counting
    // at most maxMinutes.
    int rewardPerMinute = 2;
    int minMinutes = 10;
    int maxMinutes = 480;
};

} // namespace Fenwold
