/*
 * Builds the level and stage the save points to, then takes the stage through its intro, cortege,
 * boosts and win income. Awake does the building, and its order matters: the level is instantiated
 * before its stage is chosen in the config, and the other roads go before navigation is baked.
 * StartCutscene waits out or plays the intro and then asks the game flow to start. SpawnCartege
 * fills _cortegeInGame, which StartArena and StartMoveCartage read, so it has to run before them.
 * Tower callbacks keep the counts of captives.
 */
#include "game/arena/Arena.h"

#include "game/arena/ArenaNavSurface.h"
#include "game/arena/ArenaSlavesPanel.h"
#include "game/arena/ArenaTutorial.h"
#include "game/arena/BezierFullPatth.h"
#include "game/arena/BoostArena.h"
#include "game/arena/CameraRotateOnTurnsCortage.h"
#include "game/arena/Cortege.h"
#include "game/arena/CortegeAttack.h"
#include "game/arena/LevelStatistics.h"
#include "game/arena/SpawnpointBoost.h"
#include "game/arena/StageOrder.h"
#include "game/arena/Tower.h"
#include "game/arena/TutorialHelper.h"
#include "game/core/GameFlow.h"
#include "game/core/ManagerContainer.h"
#include "game/data/ArenaData.h"
#include "game/data/ConfigMaster.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Vibrator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/camera/CameraDolly.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Console.h"
#include "platform/loop/Time.h"
#include "platform/nav/NavService.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <string>

namespace Fenwold {

// Null until Awake has built a level; the methods here test the result before they use it.
StageConfig* Arena::StageCurrent() const {
    ArenaLevel* level = _currentLevel.Get();
    return level ? level->GetArenaConfig().StageCurrent() : nullptr;
}

int Arena::StageCount() const {
    const ArenaLevel* level = _currentLevel.Get();
    return level ? static_cast<int>(level->GetArenaConfig().StageConfigs().size()) : 0;
}

void Arena::Awake() {
    // The field stays hidden until StartCutscene turns it on.
    if (Node* field = _arenaNode.Get()) {
        field->SetActive(false);
    }
    PlayerDataManager::Load();
    int arenaIndex = 0;
    int stageIndex = 0;
    ChooseLevel(arenaIndex, stageIndex);
    // No level is built in this case, so _currentLevel stays empty and the later methods fall back
    // on their null checks.
    if (arenaIndex < 0) {
        return;
    }
    const Node* original = &_arenaLevels[std::size_t(arenaIndex)]->node();
    const Node* spawn = _arenaSpawnpoint.Get();
    // Without a spawn point the level goes to the origin. The quaternion takes w first, so these
    // values mean no rotation.
    Node& level = scene()->Instantiate(*original, spawn ? spawn->position() : glm::vec3(0.0f),
                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _currentLevel = level.GetComponent<ArenaLevel>();
    _currentData = _currentLevel->Data();
    KeepStage(_currentLevel->GetArenaConfig(), stageIndex);
    // The pointer goes into the stages vector of the arena data, so that vector must not be
    // resized while _stageData is in use.
    if (_currentData && stageIndex >= 0) {
        _stageData = &_currentData->stages[std::size_t(stageIndex)];
    }

    // After the other stages' roads went: only the current road is walkable.
    // A scene without navigation (a test of other parts) has nothing to bake into.
    ArenaNavSurface* surface = _currentLevel->NavSurface();
    if (surface && NavService::Of(scene())) {
        // A failed bake is reported and the level still runs on.
        if (const NavBakeStatus status = surface->Bake(); !status) {
            Console::Error("arena " + level.name() + ": navigation mesh not baked: " + status.message);
        }
    }
    InitTowers();
    HandTutorialHelper(arenaIndex);
}

// A missing level counts as 0 stages instead of being left out, so that the index of a count stays
// the arena's number.
std::vector<int> Arena::StageCounts() const {
    std::vector<int> counts;
    for (const Ref<ArenaLevel>& level : _arenaLevels) {
        counts.push_back(level ? static_cast<int>(level->GetArenaConfig().StageConfigs().size()) : 0);
    }
    return counts;
}

// Leaves both indexes at -1 when no arena can be built. A single missing template is enough for
// that, even when the save points to another arena.
void Arena::ChooseLevel(int& arenaIndex, int& stageIndex) {
    arenaIndex = -1;
    stageIndex = -1;
    if (_arenaLevels.empty() || std::any_of(_arenaLevels.begin(), _arenaLevels.end(),
                                            [](const Ref<ArenaLevel>& level) { return !level; })) {
        if (!_arenaLevels.empty()) {
            Console::Error("arena: an arena level template is missing; no arena is built");
        }
        return;
    }
    const PlayerData& data = PlayerDataManager::SaveFile();
    const StagePlace saved{data.arenaCurrent, data.stageCurrent};
    const StageOrder order(StageCounts());
    StagePlace place = saved;
    if (!order.Contains(saved)) {
        // Content changed under an old save, or the file was edited: play on from the next
        // authored stage of the walk, so no stage is skipped for good.
        place = order.Settle(saved);
        Console::Warning("save.json: arenaCurrent " + std::to_string(saved.arena) + ", stageCurrent " +
                         std::to_string(saved.stage) + " is not an authored stage; playing arena " +
                         std::to_string(place.arena) + " stage " + std::to_string(place.stage) +
                         ", the next one in order");
        StageOrder::Store(saved, place);
    }
    arenaIndex = place.arena;
    const int stages =
        static_cast<int>(_arenaLevels[std::size_t(arenaIndex)]->GetArenaConfig().StageConfigs().size());
    // An arena with no stages turns stage 0 into -1 here. Awake then sets no stage data and
    // KeepStage finds no stage to make current.
    stageIndex = place.stage < stages ? place.stage : -1;
}

// The roads of other stages are destroyed, not hidden, so they cannot be brought back in this
// level. With an index of -1 every road goes and no stage is made current.
void Arena::KeepStage(ArenaConfig& config, int stageIndex) {
    std::vector<StageConfig>& stages = config.StageConfigs();
    for (int s = 0; s < static_cast<int>(stages.size()); ++s) {
        Node* road = stages[std::size_t(s)].RoadGO();
        if (s == stageIndex) {
            config.SetStageCurrent(s);
            if (road) {
                road->SetActive(true);
            }
        } else if (road) {
            scene()->Destroy(road);
        }
    }
}

void Arena::InitTowers() {
    StageConfig* stage = StageCurrent();
    if (!stage) {
        return;
    }
    // Copy: a tower's captives awake while they are created.
    const std::vector<Ref<Tower>> towers = stage->Towers();
    for (const Ref<Tower>& entry : towers) {
        Tower* tower = entry.Get();
        if (!tower) {
            continue;
        }
        // Two towers with 3 and 5 captives bring the remaining count to 8; when the first falls,
        // its 3 move over, leaving 3 freed and 5 remaining.
        _slavesRemaining += tower->SlavesCount();
        tower->SpawnSlaves();
        // The lambda holds a plain tower pointer because it is called from that same tower's
        // event.
        tower->OnDie.Add(this, [this, tower] {
            _slavesFreedom += tower->SlavesCount();
            _slavesRemaining -= tower->SlavesCount();
            if (ArenaSlavesPanel* shown = _slavesPanel.Get()) {
                shown->UpdateSlaveTexts(_slavesFreedom);
            }
        });
        tower->OnTakeDamage.Add(this, [] { Vibrator::Vibrate(TowerHitVibration); });
    }
    // A panel handed over before the stage was known was stored but not filled in; this call does
    // that now.
    SetSlavesPanel(_slavesPanel.Get());
    // The controller's win check reads the minimum before the game starts.
    if (ManagerContainer* container = _container.Get()) {
        if (LevelStatistics* statistics = container->LevelStatistics()) {
            statistics->SetSlavesMinimumToSave(stage->SlaveFreedomMinimum());
        }
    }
}

// Can be called before or after the stage is known. The panel is stored either way, and it gets
// the minimum and the freed count only once there is a stage. A null panel clears the stored one.
void Arena::SetSlavesPanel(ArenaSlavesPanel* panel) {
    _slavesPanel = panel;
    const StageConfig* stage = StageCurrent();
    if (panel && stage) {
        panel->Init(stage->SlaveFreedomMinimum());
        panel->UpdateSlaveTexts(_slavesFreedom);
    }
}

// Applies to the first arena only, and only while the save says the tutorial has not been passed.
void Arena::HandTutorialHelper(int arenaIndex) {
    if (arenaIndex != 0 || PlayerDataManager::SaveFile().tutorialPassed) {
        return;
    }
    Node* node = _currentLevel ? _currentLevel->GetTutorialHelper() : nullptr;
    if (!node) {
        return;
    }
    node->SetActive(true);
    // Set as soon as the helper's node is shown, even when the node turns out to have no
    // TutorialHelper.
    _tutorialHelperHanded = true;
    TutorialHelper* helper = node->GetComponent<TutorialHelper>();
    if (!helper) {
        return;
    }
    // The markers point at the towers of the stage being played.
    if (const StageConfig* stage = StageCurrent()) {
        const std::vector<Ref<Tower>>& towers = stage->Towers();
        // A stage with one tower passes null for the second, and one with none passes null for
        // both.
        helper->UseTowers(towers.size() > 0 ? towers[0].Get() : nullptr,
                          towers.size() > 1 ? towers[1].Get() : nullptr);
    }
    if (ArenaTutorial* tutorial = tutorialManager.Get()) {
        tutorial->SetHelper(helper);
    }
    // Init comes last, after the helper has its towers and the tutorial has the helper.
    helper->Init(camera.Get());
}

// Waits until the time is up or the intro is skipped. Unscaled time keeps the wait the same length
// when game time is slowed or stopped, and the tolerance taken off lets a frame that lands a
// rounding error early count as due.
Sequence Arena::IntroPause(float seconds) {
    const double until = Time::unscaledTime() + double(seconds) - Time::DueTolerance;
    co_await WaitUntil([this, until] { return _skipIntro || Time::unscaledTime() >= until; });
}

Sequence Arena::StartCutscene() {
    if (Node* field = _arenaNode.Get()) {
        field->SetActive(true);
    }
    _introRunning = true;
    // Cleared at the start, so a skip asked for earlier does not cut this intro short.
    _skipIntro = false;
    ArenaLevel* level = _currentLevel.Get();
    if (level) {
        if (Node* environment = level->GetArenaConfig().Environment()) {
            environment->SetActive(true);
        }
    }
    // A missing level takes this path too, so the game is still asked to start after the short
    // wait.
    if (!level || !level->GetArenaConfig().HasCutscene()) {
        co_await IntroPause(IntroWait);
        _introRunning = false;
        StartGame();
        co_return;
    }
    ArenaConfig& config = level->GetArenaConfig();
    // Kept as Refs and fetched again after the waits, because the camera or the dolly may be gone
    // by the time the sequence resumes.
    Ref<VirtualCamera> cutscene = config.CameraCutscene();
    Ref<CameraDolly> dolly;
    if (cutscene) {
        cutscene->node().SetActive(true);
        dolly = cutscene->node().GetComponent<CameraDolly>();
    }
    co_await IntroPause(CutsceneWait);
    if (ClipPlayer* look = config.animationCameraLookObject.Get(); look && !_skipIntro) {
        look->Play();
    }
    // Moves the dolly one step per fixed update, so the ride's pace does not depend on the frame
    // rate. With a step of 0.5 and an end of 3, for example, it would be set to 0, 0.5 and so on
    // up to 2.5, never to the end itself.
    for (float i = 0.0f; i < CutsceneEnd && !_skipIntro; i += CutsceneStep) {
        if (CameraDolly* ride = dolly.Get()) {
            ride->pathPosition = i;
        }
        co_await WaitForFixedUpdate();
    }
    // Reached after a full ride and after a skip alike, so the cutscene camera is off before the
    // game starts.
    if (VirtualCamera* camera = cutscene.Get()) {
        camera->node().SetActive(false);
    }
    _introRunning = false;
    StartGame();
}

// Only passes the request to the game flow; the arena's own _started flag is set in OnStartGame.
void Arena::StartGame() {
    if (ManagerContainer* container = _container.Get()) {
        if (GameFlow* game = container->Flow()) {
            game->StartGame();
        }
    }
}

void Arena::OnStartGame() {
    _started = true;
    if (VirtualCamera* camera = _cameraArenaMove.Get()) {
        camera->node().SetActive(true);
    }
}

// The targets are set before the camera is turned on. Without a spawned cortege both become null
// and the camera is still activated.
void Arena::StartArena() {
    VirtualCamera* camera = _cameraArenaMove.Get();
    if (!camera) {
        return;
    }
    Node* cortege = _cortegeInGame ? &_cortegeInGame->node() : nullptr;
    camera->follow = cortege;
    camera->lookAt = cortege;
    camera->node().SetActive(true);
}

// Places a copy of the cortege template at the stage's spawn point, or at the origin if there is
// none, and connects it to the camera turns and the tower taps. Returns null when the stage, the
// template or the copy's Cortege component is missing.
Cortege* Arena::SpawnCartege() {
    StageConfig* stage = StageCurrent();
    const Cortege* original = _cortege.Get();
    if (!stage || !original) {
        return nullptr;
    }
    const Node* spawn = stage->CortegeSpawnpoint();
    Node& copy = scene()->Instantiate(original->node(), spawn ? spawn->position() : glm::vec3(0.0f),
                                      glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Cortege* cortege = copy.GetComponent<Cortege>();
    _cortegeInGame = cortege;
    if (!cortege) {
        return nullptr;
    }
    cortege->OnRotate.Add(this, [this](SideToTurn side) {
        if (CameraRotateOnTurnsCortage* turn = _cameraRotateOnTurnsCortage.Get()) {
            StartSequence(turn->Rotate(side));
        }
    });
    // A tower can be tapped after the cortege is gone, so the callback holds a Ref and tests it on
    // each tap. The tower itself can be a plain pointer, as its own event makes the call.
    const Ref<Cortege> shooter = cortege;
    for (const Ref<Tower>& entry : stage->Towers()) {
        if (Tower* tower = entry.Get()) {
            tower->OnTapMe.Add(this, [shooter, tower] {
                if (CortegeAttack* gun = shooter ? shooter->CortegeAttack() : nullptr) {
                    gun->Shoot(tower->node().position());
                }
            });
        }
    }
    return cortege;
}

// Does nothing unless a cortege has been spawned and the stage has a road.
void Arena::StartMoveCartage() {
    Cortege* cortege = _cortegeInGame.Get();
    const StageConfig* stage = StageCurrent();
    const BezierFullPatth* road = stage ? stage->GetBezierFullPatth() : nullptr;
    if (cortege && road) {
        cortege->StartMove(road->Paths());
    }
}

// Places without a boost template are passed over, so the result may be shorter than the stage's
// list of places.
std::vector<BoostArena*> Arena::SpawnBoosts() {
    std::vector<BoostArena*> boosts;
    StageConfig* stage = StageCurrent();
    if (!stage) {
        return boosts;
    }
    const std::vector<Ref<SpawnpointBoost>> places = stage->SpawnpointBoosts();
    for (const Ref<SpawnpointBoost>& place : places) {
        const Node* original = place ? place->BoostArena() : nullptr;
        if (!original) {
            continue;
        }
        Node& copy =
            scene()->Instantiate(*original, place->node().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        BoostArena* boost = copy.GetComponent<BoostArena>();
        if (!boost) {
            continue;
        }
        boosts.push_back(boost);
        _boosts.emplace_back(boost);
        // Called once the boost is in both lists, so it is already registered with the arena when
        // it is initialized.
        boost->Initialize(*this);
    }
    return boosts;
}

// Gives 0 when the container, the game flow or the loaded config is missing, so a caller cannot
// tell that from a real income of 0.
int Arena::CoinsAfterWin() const {
    const ManagerContainer* container = _container.Get();
    const GameFlow* game = container ? container->Flow() : nullptr;
    const ConfigMaster* config = game ? game->ConfigIfLoaded() : nullptr;
    if (!config) {
        return 0;
    }
    const LevelConfig& levels = config->levels;
    // The controller reads its incomes with the same clamp.
    const int level =
        std::clamp(PlayerDataManager::SaveFile().levelNumber, 0, std::max(0, levels.levelsCount()));
    // With 10 levels, a saved level of 14 is read as 10 and one of -1 as 0. The inner max keeps
    // the upper bound from dropping below 0, which std::clamp does not allow.
    return levels.GetWinIncomeForThisLevel(level);
}

} // namespace Fenwold
