#pragma once

#include "game/arena/ArenaLevel.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Fenwold {

class ArenaSlavesPanel;
class BoostArena;
class Camera;
class CameraRotateOnTurnsCortage;
class Cortege;
class ManagerContainer;
class Node;
class ArenaTutorial;
class VirtualCamera;
struct ArenaData;
struct StageData;

// Builds the arena level the save record points at and runs it. At start-up (Awake) it
// creates the level from its template at `_arenaSpawnpoint`, keeps the current stage's
// road (the other stages' roads are removed), bakes the navigation mesh, spawns the
// captives into the towers and starts counting them. Later it plays the intro
// (StartCutscene), creates the cortege (SpawnCartege), points the arena camera at it
// (StartArena), sends it along the road (StartMoveCartage) and places the pick-ups
// (SpawnBoosts).
//
// A save record whose arena and stage indices name no authored stage (negative, or past
// the end of either list) plays the next authored stage in the order wins walk them
// (StageOrder) instead: the record is set so (saved) and the console warns, so the game
// and the progress rule go on from a level that exists without skipping any stage.
class Arena : public ComponentOf<Arena> {
public:
    // Real seconds from the start of the intro to the game's start without a cutscene,
    // and before the camera ride with one.
    static constexpr float IntroWait = 3.0f;
    static constexpr float CutsceneWait = 3.2f;
    // The camera ride: dolly path positions 0, 0.01, … below 2, one per fixed step.
    static constexpr float CutsceneEnd = 2.0f;
    static constexpr float CutsceneStep = 0.01f;
    // Seconds of vibration for each hit on a tower.
    static constexpr float TowerHitVibration = 0.1f;

    const std::vector<Ref<ArenaLevel>>& ArenaLevels() const { return _arenaLevels; }
    // The content record of the level built at start-up; nullptr when none was built.
    const ArenaData* CurrentLevel() const { return _currentData; }
    // The level built at start-up (a scene root), or nullptr.
    ArenaLevel* CurrentArenaLevel() const { return _currentLevel.Get(); }
    // The stage chosen at start-up, or nullptr.
    StageConfig* StageCurrent() const;
    const StageData* StageCurrentData() const { return _stageData; }
    // Stages of the level built at start-up; 0 without one.
    int StageCount() const;
    // The stage count of every arena level, in arena order (0 for a missing template).
    std::vector<int> StageCounts() const;
    // The node the arena's run-time objects (squads) go under; hidden until the intro.
    Node* ArenaNode() const { return _arenaNode.Get(); }

    // Hands the arena the captive counter to keep up to date (the arena screen may be built
    // after the arena): it is initialised at once with the stage's minimum and the freed
    // total so far. nullptr detaches it.
    void SetSlavesPanel(ArenaSlavesPanel* panel);

    int SlavesRemaining() const { return _slavesRemaining; }
    int SlavesFreedom() const { return _slavesFreedom; }
    // Whether start-up handed the level's tutorial markers over (arena 0, tutorial not
    // passed, the level has markers).
    bool TutorialHelperHanded() const { return _tutorialHelperHanded; }

    void Awake() override;

    // The intro, run as a timed sequence: shows the arena and its surroundings; without a
    // cutscene waits IntroWait real seconds; with one shows the cutscene camera, waits
    // CutsceneWait real seconds, starts the look-at clip and rides the dolly over path
    // positions 0 to CutsceneEnd at one CutsceneStep per fixed step, then hides the
    // camera. Ends by calling the game controller's StartGame. SkipIntro cuts it short.
    Sequence StartCutscene();
    // While the intro runs: it ends at once, where it would have ended (the cutscene camera
    // hidden, the game started). Nothing otherwise.
    void SkipIntro() { _skipIntro = _introRunning; }
    bool IntroRunning() const { return _introRunning; }
    // The game started: the arena camera's node goes on.
    void OnStartGame();
    bool started() const { return _started; }
    // The arena camera follows and looks at the cortege in game; its node goes on.
    void StartArena();
    // Creates the cortege from `_cortege` at the current stage's cortege spawn point (no
    // rotation), runs the camera turn on its OnRotate, and makes every accepted tap on a
    // tower of the stage fire the cortege's gun at the tower. Returns it; nullptr without
    // a template or a stage.
    Cortege* SpawnCartege();
    Cortege* CortegeInGame() const { return _cortegeInGame.Get(); }
    // Sends the cortege along the current stage's road (nothing without a cortege).
    void StartMoveCartage();
    // Creates every boost place's pick-up (in the stage's order) at the place, with no
    // rotation, and initialises it with this arena. Places without a template are skipped.
    std::vector<BoostArena*> SpawnBoosts();
    // The pick-ups SpawnBoosts created; destroyed ones test empty.
    const std::vector<Ref<BoostArena>>& Boosts() const { return _boosts; }
    // The win income of the save record's level (what a box of coins holds).
    int CoinsAfterWin() const;

    // Authored.
    Ref<ManagerContainer> _container;
    std::vector<Ref<ArenaLevel>> _arenaLevels;
    Ref<Node> _arenaSpawnpoint;
    Ref<Node> _arenaNode;
    // The main camera, handed to the tutorial's markers, and the tutorial they are given to.
    Ref<Camera> camera;
    Ref<ArenaTutorial> tutorialManager;
    // The arena cortege's template.
    Ref<Cortege> _cortege;
    Ref<VirtualCamera> _cameraArenaMove;
    Ref<CameraRotateOnTurnsCortage> _cameraRotateOnTurnsCortage;
    // The captive counter of the arena screen; optional (see SetSlavesPanel).
    Ref<ArenaSlavesPanel> _slavesPanel;

private:
    // Real seconds, or until the intro is skipped.
    Sequence IntroPause(float seconds);
    bool _introRunning = false;
    bool _skipIntro = false;
    // The save record's indices, moved into the lists when they point outside.
    void ChooseLevel(int& arenaIndex, int& stageIndex);
    void KeepStage(ArenaConfig& config, int stageIndex);
    void InitTowers();
    void HandTutorialHelper(int arenaIndex);
    void StartGame();

    Ref<ArenaLevel> _currentLevel;
    const ArenaData* _currentData = nullptr;
    const StageData* _stageData = nullptr;
    Ref<Cortege> _cortegeInGame;
    std::vector<Ref<BoostArena>> _boosts;
    int _slavesRemaining = 0;
    int _slavesFreedom = 0;
    bool _started = false;
    bool _tutorialHelperHanded = false;
};

} // namespace Fenwold
