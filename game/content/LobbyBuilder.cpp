/*
 * Turns the lobby's configuration into scene nodes and hands them to the managers that use them.
 * The camera rig becomes a scene root of its own, while the board, the ground and the flyers go
 * under one "Lobby" node below the caller's. Cells, templates, travel points and tuning values are
 * written straight into the managers' fields. The creature templates are only looked up, so they
 * have to be in the scene before this runs; the flyer's is made on demand.
 */
#include "game/content/LobbyBuilder.h"

#include "game/arena/PreparationGame.h"
#include "game/army/Cell.h"
#include "game/army/CreatureManager.h"
#include "game/army/Pterodactyl.h"
#include "game/content/CreatureTemplates.h"
#include "game/core/ManagerContainer.h"
#include "game/flow/GameManager.h"
#include "game/flow/PterodactylManager.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/ModelParts.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <string>

namespace Fenwold {

namespace {

// The main camera starts with the same position, rotation and field of view as the virtual one.
// Moving `root` into the scene transfers ownership without moving the nodes, so the `lookAt`
// pointer stays good.
void BuildCamera(Scene& scene, const LobbyConfig& lobby) {
    auto root = std::make_unique<Node>("LobbyCamera");
    const glm::quat facing = Node::LookRotation(lobby.cameraLookAt - lobby.cameraPosition);
    Node& main = root->AddChild("MainCamera");
    main.SetPositionAndRotation(lobby.cameraPosition, facing);
    Camera& camera = main.AddComponent<Camera>();
    camera.fieldOfView = lobby.cameraFieldOfView;
    Node& look = root->AddChild("LookAt");
    look.SetPosition(lobby.cameraLookAt);
    Node& rig = root->AddChild("Lobby");
    rig.SetPositionAndRotation(lobby.cameraPosition, facing);
    VirtualCamera& virtualCamera = rig.AddComponent<VirtualCamera>();
    virtualCamera.priority = LobbyBuilder::LobbyPriority;
    virtualCamera.lookAt = &look;
    virtualCamera.fieldOfView = lobby.cameraFieldOfView;
    scene.AddRoot(std::move(root));
}

void BuildFlyerTemplate(Scene& scene, int layer) {
    // Template names are shared across the scene: a repeated build keeps the first template, along
    // with the layer it was given.
    if (scene.GetTemplate(LobbyBuilder::PterodactylTemplate)) {
        return;
    }
    Node& flyer = scene.CreateTemplate(std::string(LobbyBuilder::PterodactylTemplate));
    flyer.AddComponent<Pterodactyl>();
    flyer.SetLayer(layer);
    flyer.AddComponent<SphereCollider>(LobbyBuilder::FlyerRadius);
    Draw(flyer.AddChild("Model"), "Flyer", Paint("Materials/Flyer", {0.55f, 0.4f, 0.35f, 1.0f}));
}

} // namespace

void LobbyBuilder::Build(Scene& scene, const ConfigMaster& config, Node& under, CreatureManager& creatures,
                         GameManager& game) {
    const LobbyConfig& lobby = config.lobby;
    BuildCamera(scene, lobby);

    Node& root = under.AddChild("Lobby");
    Node& board = root.AddChild("Board");
    const int grid = Layers::Global().Add("Grid").value_or(Layers::DefaultLayer);
    // Holds the cells of both sides, in configuration order, so an index here matches
    // `lobby.cells`; `_enemySide` tells them apart. Clearing first drops pointers from an earlier
    // build.
    creatures._playerCells.clear();
    const auto playerTile = Paint("Materials/Cell", {0.75f, 0.7f, 0.55f, 1.0f});
    const auto enemyTile = Paint("Materials/EnemyCell", {0.7f, 0.45f, 0.4f, 1.0f});
    glm::vec3 middle(0.0f);
    for (std::size_t i = 0; i < lobby.cells.size(); ++i) {
        Node& node = board.AddChild("Cell " + std::to_string(i));
        node.SetPosition(lobby.cells[i].position);
        node.SetLayer(grid);
        // Raised by half its height, so the box stands on the cell's position: a height of 0.2
        // gives an offset of 0.1 and spans 0 to 0.2.
        node.AddComponent<BoxCollider>(lobby.cellSize, glm::vec3(0.0f, lobby.cellSize.y * 0.5f, 0.0f));
        Cell& cell = node.AddComponent<Cell>();
        cell._enemySide = lobby.cells[i].enemySide;
        Draw(node, "Cell", cell._enemySide ? enemyTile : playerTile);
        // A running average: x of 0 and 4 over two cells adds 0 and 2, giving 2. With no cells
        // nothing is divided and the middle stays at the origin.
        middle += lobby.cells[i].position / float(lobby.cells.size());
        creatures._playerCells.push_back(&cell);
    }
    Node& ground = root.AddChild("Ground");
    // A hair under an arena's ground, where one lies there too.
    ground.SetPosition({middle.x, middle.y - 0.05f, middle.z});
    Draw(ground, "LobbyGround", Paint("Materials/LobbyGround", {0.45f, 0.55f, 0.3f, 1.0f}));
    creatures._creaturePrefab = scene.GetTemplate(CreatureTemplates::CreatureTemplate);
    creatures._vfx = scene.GetTemplate(CreatureTemplates::UpgradeEffectTemplate);

    const int flyerLayer = Layers::Global().Add("Pterodactyl").value_or(Layers::DefaultLayer);
    // Must come before the manager's `_prefab` is looked up below.
    BuildFlyerTemplate(scene, flyerLayer);
    Node& flyers = root.AddChild("Flyers");
    Node& start = flyers.AddChild("Start");
    start.SetPosition(lobby.flyerStart);
    Node& end = flyers.AddChild("End");
    end.SetPosition(lobby.flyerEnd);
    PterodactylManager& manager = flyers.AddComponent<PterodactylManager>();
    manager._prefab = scene.GetTemplate(PterodactylTemplate);
    manager._startPoint = &start;
    manager._endPoint = &end;
    manager._pterodactylSpeed = lobby.flyerSpeed;
    manager._firstFlightDelay = lobby.flyerFirstDelay;
    manager._flightInterval = lobby.flyerInterval;
    manager._rewardShare = lobby.flyerRewardShare;
    manager.rewardPerMinute = lobby.rewardPerMinute;
    manager.minMinutes = lobby.minMinutes;
    manager.maxMinutes = lobby.maxMinutes;
    game._pterodactylManager = &manager;
    // The preparation game gets the whole "Lobby" node, which leaves out the camera rig; without a
    // container or a preparation game this step is skipped.
    if (ManagerContainer* container = game._container.Get()) {
        if (PreparationGame* preparation = container->PreparationGame()) {
            preparation->_lobbyScenery = &root;
        }
    }
}

} // namespace Fenwold
