#pragma once

#include "game/data/ConfigMaster.h"

#include <string_view>

namespace Fenwold {

class CreatureManager;
class GameManager;
class Node;
class Scene;

// Builds the lobby from the configuration's LobbyConfig:
//
//   root "LobbyCamera"     the main Camera at the lobby pose, and a VirtualCamera of
//                          LobbyPriority looking at its "LookAt" child (the arena's cameras
//                          rank above it); a root of its own, in play before the managers,
//                          so the lobby input finds the main camera when it wakes
//   <under> "Lobby/Board"  "Cell i" in board order: a Cell (enemy side as authored) and a
//                          solid BoxCollider of cellSize standing on the cell's position, on
//                          the layer "Grid"
//   <under> "Lobby/Flyers" the PterodactylManager with its "Start" and "End" points, its
//                          speed, timing, reward share and the offline-income rule
//   template "Lobby/Pterodactyl"   the flyer: a Pterodactyl and a sphere collider on the
//                          layer "Pterodactyl"
//
// and hands the creature manager its cells, the creature template and the placement effect
// ("Effects/Upgrade"), and the game controller its flyer manager. The creature templates
// must be built first (CreatureTemplates::Build).
class LobbyBuilder {
public:
    static constexpr std::string_view PterodactylTemplate = "Lobby/Pterodactyl";
    static constexpr int LobbyPriority = 10;
    static constexpr float FlyerRadius = 1.0f;

    static void Build(Scene& scene, const ConfigMaster& config, Node& under, CreatureManager& creatures,
                      GameManager& game);
};

} // namespace Fenwold
