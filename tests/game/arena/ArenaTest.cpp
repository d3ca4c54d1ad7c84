#include "game/arena/Arena.h"
#include "game/arena/ArenaSlavesPanel.h"
#include "game/arena/Box.h"
#include "game/arena/Cortege.h"
#include "game/arena/CortegeAttack.h"
#include "game/arena/CortegeRepairKit.h"
#include "game/arena/LevelStatistics.h"
#include "game/arena/Slave.h"
#include "game/arena/SpawnpointBoost.h"
#include "game/arena/SpawnpointEnemyActivator.h"
#include "game/arena/Tower.h"
#include "game/army/CreatureManager.h"
#include "game/data/Vibrator.h"
#include "game/support/GameSceneFixture.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraDolly.h"
#include "platform/camera/CameraOrbit.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Console.h"
#include "platform/physics/Collider.h"
#include "tests/platform/support/CaseNames.h"

#include <glm/geometric.hpp>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Fenwold::Testing {
namespace {

// Counts what the arena tells its captive counter.
class RecordingPanel : public ComponentOf<RecordingPanel, ArenaSlavesPanel> {
public:
    // Both calls go into one list as text, so a test can compare values and order together:
    // Init(3) is kept as "init 3".
    void Init(int minimum) override { calls.push_back("init " + std::to_string(minimum)); }
    void UpdateSlaveTexts(int freed) override { calls.push_back("freed " + std::to_string(freed)); }
    std::vector<std::string> calls;
};

// The real game scene on the real content, booted by the game host.
class ArenaTest : public GameSceneFixture {
protected:
    // The save has to be written before Boot, which is when the arena and stage are chosen from
    // it.
    void BootAt(int arenaIndex, int stageIndex, bool tutorialPassed = true, int level = 0) {
        PlayerData earlier(level, 0);
        earlier.arenaCurrent = arenaIndex;
        earlier.stageCurrent = stageIndex;
        earlier.tutorialPassed = tutorialPassed;
        WriteSave(earlier);
        Boot();
        arena = container->Arena();
        ASSERT_NE(arena, nullptr);
    }

    // Whether the baked mesh has ground within `reach` of the point.
    bool Walkable(glm::vec3 point, float reach = 0.3f) const {
        return host->navigation().surface().SamplePosition(point, reach).has_value();
    }

    // What the army orchestration does with the arena before the intro: the cortege,
    // initialised and reporting its result to the controller, the camera on it.
    Cortege& PrepareCortege() {
        Cortege* cortege = arena->SpawnCartege();
        EXPECT_NE(cortege, nullptr);
        cortege->isCortege = true;
        cortege->Init(true);
        // The tests that use this helper do not press play, so the link from the cortege's result
        // to the win and loss check is made here by hand.
        cortege->Result.Add([this](GameResult result) { game->CheckWinOrLoseGameCondition(result); });
        arena->StartArena();
        return *cortege;
    }
    // Taps from 50 above the tower's base. The result tells that the ray met something, not that
    // the tower reacts: after the level's end it is still true, yet no shot follows.
    bool TapTower(const Tower& tower) {
        const glm::vec3 at = tower.node().position();
        return host->physics().Tap(Ray{at + glm::vec3(0.0f, 50.0f, 0.0f), {0.0f, -1.0f, 0.0f}});
    }
    // The time limit is turned into a number of frames. The condition is asked before each frame
    // and once more after the last, so one that already holds runs no frame, and one that comes
    // true in the final frame still counts.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / FrameDt); i < n && !done(); ++i) {
            Frames(1);
        }
        return done();
    }

    Arena* arena = nullptr;
};

TEST_F(ArenaTest, KeepsOnlyTheCurrentStageAndBakesAfterTheOthersWent) {
    // Three stages give the kept one a neighbour on either side, so removal is checked both before
    // and after it.
    ASSERT_EQ(config->arenas[0].stages.size(), 3u);
    BootAt(0, 1);
    ASSERT_NE(arena->CurrentArenaLevel(), nullptr);
    const ArenaConfig& level = arena->CurrentArenaLevel()->GetArenaConfig();
    // Compares addresses: the arena must point into the level's own list, not at an equal copy.
    EXPECT_EQ(arena->StageCurrent(), &level.StageConfigs()[1]);
    EXPECT_EQ(arena->StageCurrentData(), &config->arenas[0].stages[1]);
    // The reference to a removed stage's road reads as null once its node is gone.
    EXPECT_EQ(level.StageConfigs()[0].RoadGO(), nullptr);
    EXPECT_EQ(level.StageConfigs()[2].RoadGO(), nullptr);
    ASSERT_NE(level.StageConfigs()[1].RoadGO(), nullptr);
    EXPECT_TRUE(level.StageConfigs()[1].RoadGO()->activeInHierarchy());

    // The removed stages' scenery left no holes; the kept stage's scenery carved its own.
    ASSERT_TRUE(host->navigation().surface().IsBaked());
    for (const StageData::Obstacle& rock : config->arenas[0].stages[0].obstacles) {
        // The height is set to 0 so that the ground is sampled, whatever height the rock itself
        // was placed at.
        EXPECT_TRUE(Walkable({rock.position.x, 0.0f, rock.position.z}));
    }
    for (const StageData::Obstacle& rock : config->arenas[0].stages[1].obstacles) {
        // Nothing walkable within 0.3 of the rock's middle, so an opening that is merely a sliver
        // would not pass.
        EXPECT_FALSE(Walkable({rock.position.x, 0.0f, rock.position.z}));
    }
    // These rocks belong to the arena rather than to a stage, so they must block the ground
    // whichever stage is kept.
    for (const StageData::Obstacle& rock : config->arenas[0].obstacles) {
        EXPECT_FALSE(Walkable({rock.position.x, 0.0f, rock.position.z}));
    }
}

// A saved place, the place the game should settle on, and a piece of text for each warning
// expected on the way.
struct IndexCase {
    const char* name;
    int arena, stage;
    int expectArena, expectStage;
    std::vector<const char*> warnings;
};

void PrintTo(const IndexCase& c, std::ostream* out) {
    *out << c.name;
}

class ArenaIndexTest : public ArenaTest, public ::testing::WithParamInterface<IndexCase> {};

// A place that is not authored plays the next authored stage of the walk (stage index 0 of
// every arena, then 1, ...; after the last, the start again), saved so, with a warning.
TEST_P(ArenaIndexTest, ASaveOutsideTheListsLoadsAValidArenaAndStage) {
    const IndexCase& c = GetParam();
    Console::Capture console;
    BootAt(c.arena, c.stage);
    const PlayerData data = PlayerDataManager::SaveFile();
    EXPECT_EQ(data.arenaCurrent, c.expectArena);
    EXPECT_EQ(data.stageCurrent, c.expectStage);
    EXPECT_EQ(arena->CurrentLevel(), &config->arenas[std::size_t(c.expectArena)]);
    EXPECT_EQ(arena->StageCurrentData(),
              &config->arenas[std::size_t(c.expectArena)].stages[std::size_t(c.expectStage)]);
    // A repair made as the save is read: the original is kept aside and the change named.
    EXPECT_EQ(console.Lines().size(), c.warnings.empty() ? 0u : c.warnings.size() + 1);
    for (const char* warning : c.warnings) {
        EXPECT_TRUE(console.Contains(warning)) << warning;
        EXPECT_TRUE(console.Contains("the file as it was is kept as save.json.original-"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arena, ArenaIndexTest,
    ::testing::Values(
        IndexCase{"Inside", 1, 1, 1, 1, {}},
        // Stage index 2 exists only in arena 0, which comes before: the walk ends.
        IndexCase{"StagePastTheSecondArena",
                  1,
                  2,
                  0,
                  0,
                  {"arenaCurrent, stageCurrent: 1, 2 is not an authored stage"}},
        // Past the arenas at stage index 0: index 1 comes next, not the start.
        IndexCase{"ArenaPastTheListAtTheFirstStage",
                  5,
                  0,
                  0,
                  1,
                  {"arenaCurrent, stageCurrent: 5, 0 is not an authored stage"}},
        IndexCase{
            "NegativeArena", -1, 1, 0, 1, {"arenaCurrent, stageCurrent: -1, 1 is not an authored stage"}},
        IndexCase{
            "BothPastTheLists", 9, 7, 0, 0, {"arenaCurrent, stageCurrent: 9, 7 is not an authored stage"}},
        IndexCase{"Negative", -1, -3, 0, 0, {"arenaCurrent, stageCurrent: -1, -3 is not an authored stage"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArenaTest, WithoutACutsceneTheGameStartsThreeRealSecondsIntoTheIntroAtAnyTimeScale) {
    // The test rests on the content: if this arena were given a cutscene, the timing below would
    // no longer apply.
    ASSERT_FALSE(config->arenas[1].hasCutscene);
    BootAt(1, 0);
    EXPECT_FALSE(arena->ArenaNode()->activeSelf());
    Node* environment = arena->CurrentArenaLevel()->GetArenaConfig().Environment();
    EXPECT_FALSE(environment->activeSelf());
    // At quarter speed a wait in scaled time would last 12 real seconds instead of 3, and the
    // check after 3.1 seconds would fail.
    Time::SetTimeScale(0.25f);
    game->OnTapToPlay();
    EXPECT_TRUE(arena->ArenaNode()->activeSelf());
    EXPECT_TRUE(environment->activeSelf());
    // The two waits bracket the start: not yet at 2.9 seconds, done by 3.1.
    Seconds(2.9);
    EXPECT_EQ(GameManager::State, GameState::READY_TO_PLAY);
    Seconds(0.2);
    EXPECT_EQ(GameManager::State, GameState::Move);
    EXPECT_TRUE(arena->started());
    EXPECT_TRUE(arena->_cameraArenaMove->node().activeSelf());
}

TEST_F(ArenaTest, TheCutsceneRidesTheDollyOverFixedStepsAfterItsRealTimeWait) {
    BootAt(0, 0);
    ArenaConfig& level = arena->CurrentArenaLevel()->GetArenaConfig();
    ASSERT_TRUE(level.HasCutscene());
    VirtualCamera* camera = level.CameraCutscene();
    ASSERT_NE(camera, nullptr);
    CameraDolly* dolly = camera->node().GetComponent<CameraDolly>();
    EXPECT_FALSE(camera->node().activeSelf());
    game->OnTapToPlay();
    EXPECT_TRUE(camera->node().activeSelf());
    Seconds(3.1);
    EXPECT_FALSE(level.animationCameraLookObject->IsPlaying());
    // The camera is already on but must stand still at the path's beginning while the wait runs.
    EXPECT_EQ(dolly->pathPosition, 0.0f);
    // The first 0.1 s carries the test past the end of the wait, the 2.0 s are the ride itself.
    Seconds(0.1 + 2.0);
    EXPECT_TRUE(level.animationCameraLookObject->IsPlaying());
    // About 100 fixed steps of 0.02 s into the ride.
    EXPECT_NEAR(dolly->pathPosition, 1.0f, 0.05f);
    EXPECT_EQ(GameManager::State, GameState::READY_TO_PLAY);
    // The path position grows by about 1 in 2 seconds, so the whole path of length 2 takes about
    // 4. Some 2 seconds remained at the last check, and 2.1 go just past the end.
    Seconds(2.1);
    EXPECT_EQ(GameManager::State, GameState::Move);
    // Slightly less than 2, because the ride may end a step or two before the last waypoint.
    EXPECT_GT(dolly->pathPosition, 1.98f);
    EXPECT_FALSE(camera->node().activeSelf());
}

// The pose a player sees: the main camera passes through the authored waypoints (in the
// level's space) at path positions 0 and 1 and nears the last one at the end, never strays
// far from them, and looks at the look object all the way.
TEST_F(ArenaTest, TheIntroCameraRidesThroughItsWaypointsLookingAtTheLookObject) {
    BootAt(0, 0);
    const ArenaData::Cutscene& authored = config->arenas[0].cutscene;
    // Three waypoints make path positions 0, 1 and 2, which the checks below rely on.
    ASSERT_EQ(authored.path.size(), 3u);
    ArenaConfig& level = arena->CurrentArenaLevel()->GetArenaConfig();
    const Node& root = arena->CurrentArenaLevel()->node();
    const CameraDolly& dolly = *level.CameraCutscene()->node().GetComponent<CameraDolly>();
    const Node& look = level.animationCameraLookObject->node();
    const Camera* main = Camera::Main(scene);
    ASSERT_NE(main, nullptr);
    std::vector<glm::vec3> waypoints;
    // Starts inside out, so that the first waypoint sets both corners of the box.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const glm::vec3& local : authored.path) {
        waypoints.push_back(root.TransformPoint(local));
        low = glm::min(low, waypoints.back());
        high = glm::max(high, waypoints.back());
    }

    game->OnTapToPlay();
    Seconds(3.3);
    ASSERT_TRUE(level.animationCameraLookObject->IsPlaying());
    bool passedTheMiddle = false;
    int frames = 0;
    // The cap on frames ends the loop if the game never starts; the state check after it then
    // reports the failure.
    while (GameManager::State == GameState::READY_TO_PLAY && frames < 400) {
        Frames(1);
        ++frames;
        // In the frame that starts the game the view passes to the arena camera, so the pose no
        // longer belongs to the ride.
        if (GameManager::State != GameState::READY_TO_PLAY) {
            break;
        }
        const glm::vec3 at = main->node().position();
        // Within the waypoints' box, grown by a margin for the curve's swing.
        ASSERT_TRUE(glm::all(glm::greaterThan(at, low - 15.0f)) && glm::all(glm::lessThan(at, high + 15.0f)))
            << "frame " << frames << ": camera at " << at.x << ", " << at.y << ", " << at.z;
        const glm::vec3 toLook = glm::normalize(look.position() - at);
        // A dot product of 0.9999 between unit vectors allows an error of about 0.8 degrees.
        EXPECT_GT(glm::dot(main->node().forward(), toLook), 0.9999f) << "frame " << frames;
        if (dolly.pathPosition == 0.0f) {
            EXPECT_LT(glm::distance(at, waypoints[0]), 1e-3f);
        }
        // The position starts at 0 and moves by about 0.01 per fixed step, so one step falls very
        // close to 1. The flag makes sure that this branch really ran.
        if (std::abs(dolly.pathPosition - 1.0f) < 0.004f) {
            passedTheMiddle = true;
            EXPECT_LT(glm::distance(at, waypoints[1]), 0.2f);
        }
    }
    EXPECT_TRUE(passedTheMiddle);
    EXPECT_EQ(GameManager::State, GameState::Move);
    // The last pose of the ride: beside the last waypoint, looking ahead and down, not
    // straight down.
    EXPECT_GT(dolly.pathPosition, 1.98f);
    const glm::vec3 end = root.TransformPoint(authored.path.back());
    // Read from the cutscene camera's own node, which keeps its last pose; the main camera has
    // already moved on.
    const glm::vec3 ridden = level.CameraCutscene()->node().position();
    EXPECT_LT(glm::distance(ridden, end), 1.5f);
    const glm::vec3 view = level.CameraCutscene()->node().forward();
    // The horizontal part of a unit vector is 0 when looking straight down. More than 0.3 means at
    // least about 17 degrees away from that.
    EXPECT_GT(glm::length(glm::vec2(view.x, view.z)), 0.3f);
}

TEST_F(ArenaTest, FallenTowersMoveTheirCaptivesFromRemainingToFreedAndTheCounterShowsIt) {
    BootAt(0, 0);
    const StageConfig& stage = *arena->StageCurrent();
    ASSERT_EQ(stage.Towers().size(), 2u);
    Tower& first = *stage.Towers()[0];
    Tower& second = *stage.Towers()[1];
    const int held = first.SlavesCount() + second.SlavesCount();
    EXPECT_EQ(arena->SlavesRemaining(), held);
    EXPECT_EQ(arena->SlavesFreedom(), 0);
    EXPECT_EQ(first.SlavesInTower().size(), std::size_t(first.SlavesCount()));

    RecordingPanel& panel = scene->CreateRoot("Panel").AddComponent<RecordingPanel>();
    arena->SetSlavesPanel(&panel);
    // Attaching the panel must bring it up to date at once: the minimum first, then the number
    // freed so far.
    EXPECT_EQ(panel.calls,
              (std::vector<std::string>{"init " + std::to_string(stage.SlaveFreedomMinimum()), "freed 0"}));

    game->StartGame();
    // Calls the tower directly, without tap or gun. 1000 is far beyond its health, so it falls in
    // this one call.
    first.TakeDamage(1000);
    // The arena, the panel and the statistics must agree straight away, since no frame runs
    // between the hit and these checks.
    EXPECT_EQ(arena->SlavesFreedom(), first.SlavesCount());
    EXPECT_EQ(arena->SlavesRemaining(), second.SlavesCount());
    EXPECT_EQ(panel.calls.back(), "freed " + std::to_string(first.SlavesCount()));
    LevelStatistics& statistics = *container->LevelStatistics();
    EXPECT_EQ(statistics.SlavesFreedom(), first.SlavesCount());
    EXPECT_EQ(statistics.TowersDestroyed(), 1);
    EXPECT_EQ(statistics.SlavesMinimumToSave(), stage.SlaveFreedomMinimum());

    second.TakeDamage(1000);
    EXPECT_EQ(arena->SlavesFreedom(), held);
    EXPECT_EQ(arena->SlavesRemaining(), 0);
    EXPECT_EQ(statistics.TowersDestroyed(), 2);
    EXPECT_EQ(statistics.SlavesFreedom(), held);
}

// An arena and the save's tutorial flag, with whether the arena should hand over its tutorial
// helper and show it.
struct TutorialCase {
    const char* name;
    int arena;
    bool tutorialPassed;
    bool handed;
};

void PrintTo(const TutorialCase& c, std::ostream* out) {
    *out << c.name;
}

class ArenaTutorialTest : public ArenaTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(ArenaTutorialTest, MarkersOnlyInTheFirstArenaBeforeTheTutorialIsPassed) {
    const TutorialCase& c = GetParam();
    BootAt(c.arena, 0, c.tutorialPassed);
    EXPECT_EQ(arena->TutorialHelperHanded(), c.handed);
    EXPECT_EQ(arena->CurrentArenaLevel()->GetTutorialHelper()->activeSelf(), c.handed);
}

// Each row that expects no markers breaks just one of the two conditions, so neither the first
// arena nor an unpassed tutorial is enough alone.
INSTANTIATE_TEST_SUITE_P(Arena, ArenaTutorialTest,
                         ::testing::Values(TutorialCase{"FirstArenaFirstTime", 0, false, true},
                                           TutorialCase{"FirstArenaPassed", 0, true, false},
                                           TutorialCase{"SecondArenaFirstTime", 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArenaTest, BoostsAppearOnTheirPlacesAndABoxHoldsTheLevelsWinIncome) {
    // The last argument puts level 1 in the save, the level whose win income is looked up next.
    BootAt(0, 0, true, 1);
    const int income = config->levels.GetWinIncomeForThisLevel(1);
    ASSERT_EQ(income, 150);
    EXPECT_EQ(arena->CoinsAfterWin(), income);

    const std::vector<Ref<SpawnpointBoost>>& places = arena->StageCurrent()->SpawnpointBoosts();
    const std::vector<BoostArena*> boosts = arena->SpawnBoosts();
    ASSERT_FALSE(boosts.empty());
    std::size_t next = 0;
    for (const Ref<SpawnpointBoost>& place : places) {
        // A place may be left empty. It is skipped without moving next on, so the remaining places
        // pair with the pick-ups in order.
        if (!place->BoostArena()) {
            continue;
        }
        ASSERT_LT(next, boosts.size());
        EXPECT_LT(glm::distance(boosts[next]->node().position(), place->node().position()), 1e-4f);
        ++next;
    }
    // All pick-ups were matched to a place; none is left over.
    EXPECT_EQ(next, boosts.size());

    Box* box = nullptr;
    for (BoostArena* boost : boosts) {
        // Keeps the first pick-up that is a Box; the cast gives null for the other kinds.
        box = box ? box : dynamic_cast<Box*>(boost);
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->CoinsInBox(), 150);
    const int coins = PlayerDataManager::SaveFile().coinsCount;
    // A Ref turns false once its node is destroyed, which a plain pointer could not show. The box
    // itself must not be used after that.
    Ref<Node> boxNode = &box->node();
    box->Activate();
    // The coins are in the save at once, while the box stays in the scene for a while longer.
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, coins + 150);
    // The two waits bracket the removal at about 4 seconds after activation.
    Seconds(3.9);
    EXPECT_TRUE(boxNode);
    Seconds(0.2);
    EXPECT_FALSE(boxNode);
}

// The level as a player runs it: the intro, taps on a tower that the cortege's gun answers
// until the tower falls and its captives are counted, while the cortege drives its road
// through the spawn triggers to the end and wins.
TEST_F(ArenaTest, TappedTowersAreShotDownWhileTheCortegeDrivesItsRoadToTheEnd) {
    // With the tutorial running: the squads that meet the cortege on the way cannot destroy it.
    BootAt(0, 0, false);
    // The play button prepares the arena: the cortege at the stage's spawn point, the
    // arena camera on it; the end of the intro sends it along the road.
    game->OnTapToPlay();
    ASSERT_NE(container->Creatures()->CortegeInGame(), nullptr);
    Cortege& cortege = *container->Creatures()->CortegeInGame();
    EXPECT_EQ(arena->_cameraArenaMove->follow.Get(), &cortege.node());
    EXPECT_LT(
        glm::distance(cortege.node().position(), arena->StageCurrent()->CortegeSpawnpoint()->position()),
        1e-4f);
    ASSERT_TRUE(RunUntil([] { return GameManager::State == GameState::Move; }, 10.0));

    Tower& tower = *arena->StageCurrent()->Towers()[0];
    // The figures decide how many taps are needed: 50 less 40 leaves 10 after the first hit, and
    // the second brings the tower down.
    ASSERT_EQ(tower.Health(), 50);
    const int damage = cortege.CortegeAttack()->Damage();
    ASSERT_EQ(damage, 40);
    int hits = 0;
    bool vibratedOnEveryHit = true;
    tower.OnTakeDamage.Add([&] {
        ++hits;
        // Checked inside the callback, at the moment of the hit. The flag starts true and cannot
        // recover, so one hit without vibration fails the test.
        vibratedOnEveryHit = vibratedOnEveryHit && Vibrator::instance() && Vibrator::instance()->vibrating();
    });
    ASSERT_TRUE(TapTower(tower));
    // The tap only asks for a shot; the hit comes some frames later, so the test runs on until it
    // lands.
    ASSERT_TRUE(RunUntil([&] { return hits == 1; }, 3.0));
    EXPECT_EQ(tower.Health(), 50 - damage);
    // The hit made it tappable again at once.
    EXPECT_TRUE(tower.ReadyToTakeDamage());
    ASSERT_TRUE(TapTower(tower));
    ASSERT_TRUE(RunUntil([&] { return tower.Fallen(); }, 3.0));
    EXPECT_TRUE(vibratedOnEveryHit);
    EXPECT_EQ(arena->SlavesFreedom(), tower.SlavesCount());
    EXPECT_EQ(container->LevelStatistics()->SlavesFreedom(), tower.SlavesCount());
    // Right after the fall the captives are on their way; the last check of the test finds them
    // cheering at their places.
    for (const Ref<Slave>& slave : tower.SlavesInTower()) {
        EXPECT_TRUE(slave->running());
    }

    ASSERT_TRUE(RunUntil([] { return GameManager::State == GameState::WIN; }, 60.0));
    const RoadSegment& last = arena->StageCurrentData()->road.back();
    // p3 is the end point of the last road segment, where the drive finishes.
    EXPECT_LT(glm::distance(cortege.node().position(), last.p3), 1.5f);
    for (const Ref<SpawnpointEnemyActivator>& trigger : arena->StageCurrent()->SpawnpointsEnemyActivator()) {
        EXPECT_TRUE(trigger->IsActivated());
    }
    // The captives have reached their places by now.
    for (const Ref<Slave>& slave : tower.SlavesInTower()) {
        EXPECT_TRUE(slave->cheering());
    }
}

// What the screen shows and what the level counts agree: a tower tapped during the intro is
// not shot (its captives stay, the counter and the statistics stay at 0); once the level has
// ended neither the towers nor the pick-ups take a tap.
TEST_F(ArenaTest, TowersAndPickUpsTakeTapsOnlyBetweenTheGamesStartAndTheLevelsEnd) {
    // With the tutorial running, so that the squads on the way cannot end the level early.
    BootAt(0, 0, false);
    game->OnTapToPlay();
    // Sits on the arena's own node and logs what a counter on the screen would be told.
    RecordingPanel& panel = arena->node().AddComponent<RecordingPanel>();
    arena->SetSlavesPanel(&panel);
    Tower& first = *arena->StageCurrent()->Towers()[0];
    Tower& second = *arena->StageCurrent()->Towers()[1];
    // Counts hits on either tower, so a shot that went to the wrong one would show as well.
    int shots = 0;
    first.OnTakeDamage.Add([&] { ++shots; });
    second.OnTakeDamage.Add([&] { ++shots; });
    Seconds(1.0);
    ASSERT_EQ(GameManager::State, GameState::READY_TO_PLAY);
    // With the second before it, the tapping ends about 4 seconds into an intro of about 7, so
    // each tap falls before the game starts. The result is ignored, since only the missing shots
    // matter.
    for (int i = 0; i < 3; ++i) {
        TapTower(first);
        Seconds(1.0);
    }
    EXPECT_EQ(shots, 0);
    EXPECT_FALSE(first.Fallen());

    ASSERT_TRUE(RunUntil([] { return GameManager::State == GameState::Move; }, 10.0));
    // The same kind of tap now draws a shot, which shows that the earlier ones failed because of
    // the game's state and not their aim.
    ASSERT_TRUE(TapTower(first));
    ASSERT_TRUE(RunUntil([&] { return shots == 1; }, 3.0));
    ASSERT_TRUE(TapTower(first));
    ASSERT_TRUE(RunUntil([&] { return first.Fallen(); }, 3.0));
    EXPECT_EQ(container->LevelStatistics()->SlavesFreedom(), first.SlavesCount());
    EXPECT_EQ(container->LevelStatistics()->TowersDestroyed(), 1);
    EXPECT_EQ(panel.calls.back(), "freed " + std::to_string(first.SlavesCount()));

    const std::vector<Ref<BoostArena>> boosts = arena->Boosts();
    ASSERT_FALSE(boosts.empty());
    int boostTaps = 0;
    for (const Ref<BoostArena>& boost : boosts) {
        // Subscribed while the level still runs, so the zero below means that the taps were
        // refused, not that nobody was listening.
        boost->SubscribeOnTapMe(nullptr, [&] { ++boostTaps; });
    }
    ASSERT_TRUE(RunUntil([] { return GameManager::State == GameState::WIN; }, 60.0));
    // The number of hits is noted at the win, and anything above it later would be a shot after
    // the end.
    const int hits = shots;
    ASSERT_TRUE(TapTower(second));
    for (const Ref<BoostArena>& boost : boosts) {
        const glm::vec3 at = boost->node().position();
        host->physics().Tap(Ray{at + glm::vec3(0.0f, 50.0f, 0.0f), {0.0f, -1.0f, 0.0f}});
    }
    // As long as the earlier shots were given to land, so a late one would be seen.
    Seconds(3.0);
    EXPECT_EQ(shots, hits);
    EXPECT_FALSE(second.Fallen());
    EXPECT_EQ(boostTaps, 0);
    for (const Ref<BoostArena>& boost : boosts) {
        // The collider is still on, so the tap can meet it; it is the pick-up itself that refuses.
        EXPECT_TRUE(boost->GetCollider()->enabled());
        EXPECT_FALSE(boost->Tappable());
    }
}

TEST_F(ArenaTest, ATurnAnnouncedByTheCortegeSwingsTheArenaCamera) {
    BootAt(0, 0);
    Cortege& cortege = PrepareCortege();
    CameraOrbit& orbit = *arena->_cameraArenaMove->node().GetComponent<CameraOrbit>();
    // Headings are compared with this starting value, so the test does not depend on where the
    // camera begins.
    const float heading = orbit.heading;
    cortege.OnRotate(SideToTurn::Right);
    // About 100 fixed steps of 0.02 s.
    Seconds(1.0);
    // Half of the 45 degree swing after half its time. The tolerance of 1.5 covers a step or so
    // either way.
    EXPECT_NEAR(orbit.heading, heading + 22.5f, 1.5f);
    // Goes 0.2 s past the end of the swing, so the heading must also have stopped at its target.
    Seconds(1.2);
    EXPECT_NEAR(orbit.heading, heading + 45.0f, 0.01f);
}

// Damage done to a cortege of 1000 health and the health expected after the kit. The kit adds half
// of the current health: 600 damage leaves 400, which becomes 600. 100 damage leaves 900, which
// would become 1350 and stops at 1000.
struct RepairCase {
    int damage;
    int expected;
};

void PrintTo(const RepairCase& c, std::ostream* out) {
    *out << "damage " << c.damage;
}

class ArenaRepairTest : public ArenaTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(ArenaRepairTest, ARepairKitHealsTheCortegeHalfAgainUpToItsMaximum) {
    BootAt(0, 0);
    Cortege& cortege = PrepareCortege();
    // The expected values are worked out for this maximum, so a change in the content stops the
    // test here.
    ASSERT_EQ(cortege.MaxHealth(), 1000);
    CortegeRepairKit* kit = nullptr;
    for (BoostArena* boost : arena->SpawnBoosts()) {
        kit = kit ? kit : dynamic_cast<CortegeRepairKit*>(boost);
    }
    ASSERT_NE(kit, nullptr);
    // The kit has to hold the very cortege in play, or the healing would go elsewhere.
    EXPECT_EQ(kit->GetCortege(), &cortege);
    cortege.TakeDamage(GetParam().damage);
    // Taken before activation, so that the removal can be observed without touching the kit again.
    const Ref<Node> node = &kit->node();
    kit->Activate();
    EXPECT_EQ(cortege.Health(), GetParam().expected);
    // The healing is immediate, but the node goes later, between 1.1 and 1.3 seconds after
    // activation.
    Seconds(1.1);
    EXPECT_TRUE(node);
    Seconds(0.2);
    EXPECT_FALSE(node);
}

INSTANTIATE_TEST_SUITE_P(Arena, ArenaRepairTest,
                         ::testing::Values(RepairCase{600, 600}, RepairCase{100, 1000}),
                         [](const ::testing::TestParamInfo<RepairCase>& info) {
                             return "Damage" + ::Fenwold::Testing::CaseName(info.param.damage);
                         });

} // namespace
} // namespace Fenwold::Testing
