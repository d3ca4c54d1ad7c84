/*
 * Builds the whole game scene: templates first, then a "Game" root with a child node for each
 * manager, the pointers that join them, and the interface when there is a layout. Managers reach
 * each other through the shared ManagerContainer or through direct links set here. These links are
 * plain addresses of components inside the trees being built, so they hold only as long as those
 * nodes do. Both trees are owned locally until the end, when the scene takes the managers and then
 * the canvas.
 */
#include "game/content/GameSceneBuilder.h"

#include "game/arena/Arena.h"
#include "game/arena/CompanionHealer.h"
#include "game/arena/CompanionManager.h"
#include "game/arena/CompanionTemplates.h"
#include "game/arena/LevelStatistics.h"
#include "game/arena/PreparationGame.h"
#include "game/army/CreatureManager.h"
#include "game/army/InputManager.h"
#include "game/army/Rage.h"
#include "game/content/ArenaBuilder.h"
#include "game/content/CreatureTemplates.h"
#include "game/content/LobbyBuilder.h"
#include "game/content/SquadTemplates.h"
#include "game/content/TutorialTemplates.h"
#include "game/core/ManagerContainer.h"
#include "game/data/EnvironmentManager.h"
#include "game/data/TalvaneAnlyticsManager.h"
#include "game/data/Vibrator.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSounds.h"
#include "game/flow/TutorialManager.h"
#include "game/ui/CoinsGroupAnimations.h"
#include "game/ui/CompanionShop.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/PowerUManager.h"
#include "game/ui/PowerUTemplates.h"
#include "game/ui/RageUIManager.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/SlavesUIManager.h"
#include "game/ui/TowerProgressBarUIManager.h"
#include "game/ui/UIManager.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Scene.h"

namespace Fenwold {

// The companion's template and its two markers, children of the manager's node.
void GameSceneBuilder::BuildCompanion(Scene& scene, CompanionManager& companion,
                                      CreatureManager& creatures) const {
    // The manager keeps a pointer to the healer on the template's own node. The two markers are
    // children of the manager's node, so they live exactly as long as the manager that points to
    // them.
    Node& healer = CompanionTemplates::Build(scene, _config->companion);
    companion._companionHealer = healer.GetComponent<CompanionHealer>();
    Node& spawn = companion.node().AddChild("Spawn");
    spawn.SetPosition(_config->companion.spawnPosition);
    Node& finish = companion.node().AddChild("Finish");
    finish.SetPosition(_config->companion.finishPosition);
    companion._comapnionSpawnPosition = &spawn;
    companion._comapnionFinishPosition = &finish;
    companion._creatureManager = &creatures;
}

// The root stays out of the scene until its links are set, so nothing the scene does on receiving
// it can meet a half-wired manager. A new manager should be added and linked before that
// hand-over.
void GameSceneBuilder::Build(Scene& scene) const {
    CreatureTemplates::Build(scene, *_config);
    auto root = std::make_unique<Node>("Game");
    auto& container = root->AddComponent<ManagerContainer>();
    // Captures `root` by reference, so it can be called only until `root` is moved into the scene
    // below.
    auto manager = [&](const char* name) -> Node& { return root->AddChild(name); };

    auto& game = manager("GameManager").AddComponent<GameManager>();
    auto& analytics = game.node().AddComponent<TalvaneAnlyticsManager>();
    game._container = &container;
    game._config = _config;
    game._analytics = &analytics;

    auto& environment = manager("Environment").AddComponent<EnvironmentManager>();
    environment._parent = &environment.node().AddChild("Current");

    auto& arena = manager("Arena").AddComponent<Arena>();
    arena._container = &container;
    // The arena has only its container link here, and that container is still empty;
    // tutorialManager and camera are set further down, so ArenaBuilder cannot rely on them.
    ArenaBuilder::Build(scene, *_config, arena);

    auto& preparation = manager("PreparationGame").AddComponent<PreparationGame>();
    // Points into the configuration instead of copying it, so the configuration must outlive the
    // scene.
    preparation._cortegeData = &_config->cortege;

    container._gameManager = &game;
    container._inputManager = &manager("InputManager").AddComponent<InputManager>();
    auto& creatures = manager("CreatureManager").AddComponent<CreatureManager>();
    container._creatureManager = &creatures;
    auto& ui = manager("UI").AddComponent<UIManager>();
    container._uiManager = &ui;
    container._environment = &environment;
    auto& tutorial = manager("Tutorial").AddComponent<TutorialManager>();
    tutorial._managerContainer = &container;
    // The tutorial can already reach the container, but its companion, arena and rage entries are
    // not filled in yet.
    TutorialTemplates::Build(scene, *_config, tutorial);
    container._tutorial = &tutorial;
    arena.tutorialManager = &tutorial;
    auto& companion = manager("Companion").AddComponent<CompanionManager>();
    container._companionManager = &companion;
    container._arena = &arena;
    auto& rage = manager("Rage").AddComponent<Rage>();
    container._rage = &rage;
    rage._managerContainer = &container;
    rage._rageMaxValue = _config->rageMaxValue;
    container._preparationGame = &preparation;
    container._levelStatistics = &manager("LevelStatistics").AddComponent<LevelStatistics>();
    container._levelStatistics->_managerContainer = &container;
    manager("Vibrator").AddComponent<Vibrator>();
    manager("Sounds").AddComponent<GameSounds>()._managerContainer = &container;
    creatures._managerContainer = &container;
    creatures._parentEnemy = &SquadTemplates::Build(scene, _config->squad);
    // Runs once the container is filled and the creature manager has its container and enemy
    // parent, as the lobby builder receives that manager and the game controller.
    LobbyBuilder::Build(scene, *_config, *root, creatures, game);
    BuildCompanion(scene, companion, creatures);
    // Looked up after the builders above have worked on the scene, since a camera added by one of
    // them could not be found sooner.
    arena.camera = Camera::Main(&scene);

    // The interface goes into play after the managers: the game controller lights it up.
    std::unique_ptr<Node> canvas;
    // Without a layout the canvas stays null, the screen and window lists stay empty, and the
    // interface links of the arena, creatures and companion are left as constructed.
    if (_layout) {
        UiLayout::Tree tree = _layout->Build();
        // The lists are filled before the GetScreen calls below, which need the registered screens
        // to find anything.
        for (UIScreen* screen : tree.screens) {
            ui._screens.push_back(screen);
        }
        for (UIWindow* window : tree.windows) {
            ui._windows.push_back(window);
        }
        // Moves ownership only: the nodes stay where they are, so the screen and window pointers
        // just stored remain valid.
        canvas = std::move(tree.canvas);
        creatures.coinsGroupAnimations = canvas->GetComponentInChildren<CoinsGroupAnimations>(true);
        // Each part of the interface is optional. A layout with a rage bar but no tower bar links
        // just the first, and one with no MoveScreen skips this whole block.
        if (MoveScreen* move = ui.GetScreen<MoveScreen>()) {
            move->_managerContainer = &container;
            move->_powerUIManager = &PowerUTemplates::Install(scene, move->node());
            if (RageUIManager* rage = move->RageUIManager()) {
                rage->_managerContainer = &container;
            }
            if (TowerProgressBarUIManager* bar = move->TowerProgressBarUIManager()) {
                bar->_managerContainer = &container;
            }
            arena.SetSlavesPanel(move->SlavesUIManager());
            // These two belong to the move screen, while the similarly named _timeCompanionText
            // below comes from the lobby's shop; they are separate elements.
            companion._arenaTimePanel = move->_companionTime;
            companion._arenaTimeText = move->_companionTimeText;
        }
        // The condition tests the screen before its shop, so a layout lacking either leaves the
        // text unset.
        if (ReadyToPlayScreen* lobby = ui.GetScreen<ReadyToPlayScreen>(); lobby && lobby->companionShop) {
            companion._timeCompanionText = lobby->companionShop->timeText;
        }
    }

    // `root` is null from here on, but references such as `ui` and `arena` still hold, as the
    // nodes themselves do not move.
    scene.AddRoot(std::move(root));
    if (canvas) {
        scene.AddRoot(std::move(canvas));
    }
}

} // namespace Fenwold
