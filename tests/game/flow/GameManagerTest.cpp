/*
 * Boots the real game scene over a save record and drives GameManager through a level: start,
 * fights, win or loss, and the reload that follows. A test that needs an earlier record writes it
 * before Boot, because the boot reads it, then starts the run and ends it with
 * CheckWinOrLoseGameCondition. Results are read from three places: the static GameManager values
 * and the current screen, the PlayerData record with its file in Storage, and the analytics lines.
 * Ending a level sets the state and the record at once, while the end screen follows after a
 * delay, so the tests step time with Seconds or Frames before looking at it. The last tests call
 * the static CountArmyPower without a scene.
 */
#include "game/arena/Arena.h"
#include "game/arena/CompanionManager.h"
#include "game/arena/LevelStatistics.h"
#include "game/army/CreatureManager.h"
#include "game/data/Extensions.h"
#include "game/flow/TutorialManager.h"
#include "game/ui/InterfaceSceneFixture.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/RageUIManager.h"
#include "platform/core/Console.h"
#include "platform/device/AnalyticsSink.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <ostream>
#include <sstream>
#include <vector>

using namespace Fenwold;
using Fenwold::Testing::InterfaceSceneFixture;

namespace {

// The fixture supplies container, game, ui, scene and config. The first three belong to the booted
// scene, so a test uses them after Boot.
class GameManagerTest : public InterfaceSceneFixture {
protected:
    // The last analytics line of this event, or an empty object.
    static nlohmann::json LastReport(const std::string& event) {
        // Starts as an object and not as null because json's value() throws on a null. With no
        // matching line the caller's default comes back, and the test fails on a plain comparison.
        nlohmann::json found = nlohmann::json::object();
        for (const nlohmann::json& report : AnalyticsSink::ReadAll()) {
            // There is no early exit, so a later match replaces an earlier one and the last report
            // wins.
            if (report.value("event", "") == event) {
                found = report;
            }
        }
        return found;
    }
    // Passes just the shortfall: with a minimum of 5 and 2 already freed it adds 3. Reaching the
    // minimum exactly must therefore be enough for a win to count. Call it before the win is
    // reported, since the count is judged at that moment.
    void FreeEnoughCaptives() {
        LevelStatistics* statistics = container->LevelStatistics();
        statistics->AddSlavesFreedom(statistics->SlavesMinimumToSave() - statistics->SlavesFreedom());
    }
};

TEST_F(GameManagerTest, FreshInstallBootsIntoTheLobbyWithTheDefaultRecordAndLevelValues) {
    Boot();
    EXPECT_EQ(GameManager::State, GameState::READY_TO_PLAY);
    EXPECT_EQ(Screen(), "ReadyToPlayScreen");
    EXPECT_FALSE(GameManager::IsEndGame);
    EXPECT_EQ(GameManager::rouleteMultiplier, -1);

    ASSERT_TRUE(Storage::Exists("save.json"));
    const PlayerData data = PlayerDataManager::SaveFile();
    EXPECT_EQ(data.fakeLevelNumber, 1);
    EXPECT_EQ(data.lastLoginTime, Extensions::ToUnixMinutes(LocalClock::Now()));

    const LevelConfig& levels = config->levels;
    EXPECT_EQ(GameManager::maxLevelIndex, levels.levelsCount());
    EXPECT_EQ(GameManager::levelsResetNumber, levels.levelAfterMax);
    // The income tables are read from index 0 while fakeLevelNumber starts at 1. A counted win
    // moves the pair on to levelNumber 1 and fakeLevelNumber 2.
    EXPECT_EQ(GameManager::winIncome, levels.GetWinIncomeForThisLevel(0));
    EXPECT_EQ(GameManager::loseIncome, levels.GetLoseIncomeForThisLevel(0));
    EXPECT_FLOAT_EQ(GameManager::priceMult, levels.GetPriceMult(0));
    EXPECT_EQ(container->Creatures()->baseMelee, config->creatures.meleeCreaturesVisuals.front());
    EXPECT_EQ(container->Creatures()->baseRanged, config->creatures.rangedCreaturesVisuals.front());
    EXPECT_EQ(container->Creatures()->lobbyArmy().size(), 5u);
}

// The reload after a level, inside the process, is no app start: the login time stays where
// the level's end left it (the player was in the game then), the round counters are
// cleared, and no offline income is offered however long the end screen stayed up.
TEST_F(GameManagerTest, ReloadAfterALevelKeepsTheLoginTimeAndClearsTheRoundCounters) {
    PlayerData earlier(0, 40);
    earlier.lastLoginTime = 1234;
    earlier.meleePerRound = 3;
    WriteSave(earlier);
    Boot();
    game->StartGame();
    game->StartFightCortege();
    game->CheckWinOrLoseGameCondition(GameResult::Lose);
    const std::int64_t atTheEnd = PlayerDataManager::SaveFile().lastLoginTime;
    EXPECT_EQ(atTheEnd, Extensions::ToUnixMinutes(LocalClock::Now())) << "renewed by the level's end";
    // Ninety minutes on, a reload that stamped the login again would store a value 90 higher than
    // atTheEnd, so the equality below can tell the two apart.
    LocalClock::Advance(std::int64_t(90) * 60 * DateTime::TicksPerSecond);
    scene->RequestReload();
    Frames(2);
    // The reload replaces the scene's objects, so the container has to be looked up again before
    // use. The game pointer from before is stale too, which is why the income is read through the
    // new container.
    container = scene->FindObjectOfType<ManagerContainer>();
    ASSERT_NE(container, nullptr);
    const PlayerData data = PlayerDataManager::SaveFile();
    EXPECT_EQ(data.lastLoginTime, atTheEnd);
    EXPECT_FALSE(data.legitReload);
    EXPECT_EQ(data.meleePerRound, 0);
    EXPECT_EQ(container->GameManager()->_income, 0);
}

TEST_F(GameManagerTest, FreshStartOfTheAppStampsTheLoginTime) {
    PlayerData earlier(0, 0);
    // Minute 1234 falls on the evening of 1 January 1970, far from the clock's present, so a boot
    // that left the stamp alone would fail the check.
    earlier.lastLoginTime = 1234;
    WriteSave(earlier);
    Boot();
    EXPECT_EQ(PlayerDataManager::SaveFile().lastLoginTime, Extensions::ToUnixMinutes(LocalClock::Now()));
}

TEST_F(GameManagerTest, TapToPlayRunsTheIntroInRealTimeThenStartsTheRun) {
    Boot();
    // Arena 0 of the starter content rides the cutscene camera: 3.2 s, then 200 fixed steps.
    ASSERT_TRUE(container->Arena()->CurrentLevel()->hasCutscene);
    // Half speed tells the two phases apart. The 3.2 s cutscene runs in real time and keeps its
    // length, while the fixed steps are 4 s of game time and stretch to 8 s. The waits below add
    // up to 3.1 + 8.3 = 11.4 s against the 11.2 s needed; a cutscene that was slowed as well would
    // last 6.4 s and the run would not have started yet.
    Time::SetTimeScale(0.5f);
    game->OnTapToPlay();
    // The army, the hidden screen and the tutorial are all due on the tap itself, before any time
    // has passed.
    EXPECT_TRUE(container->Creatures()->preparedForArena());
    EXPECT_EQ(Screen(), "");
    EXPECT_TRUE(container->Tutorial()->started());
    Seconds(3.1);
    EXPECT_EQ(GameManager::State, GameState::READY_TO_PLAY);
    // 200 fixed steps of 0.02 s at half speed take 8 s of real time.
    Seconds(0.2 + 8.0 + 0.1);
    EXPECT_EQ(GameManager::State, GameState::Move);
    EXPECT_EQ(Screen(), "MoveScreen");
    EXPECT_TRUE(container->Arena()->started());
    EXPECT_EQ(container->Companion()->lastState(), GameState::ON);
    // The level is reported as text. The empty default makes a missing line fail here.
    EXPECT_EQ(LastReport("level_start").value("level", ""), "1");
}

TEST_F(GameManagerTest, FightsSwitchBetweenOnAndMove) {
    Boot();
    // Calling StartGame directly skips the intro, so there is no cutscene to wait out and the
    // state is Move straight away.
    game->StartGame();
    game->StartFightCreature();
    EXPECT_EQ(GameManager::State, GameState::ON);
    game->PlayerWinFight();
    EXPECT_EQ(GameManager::State, GameState::Move);
    EXPECT_EQ(Screen(), "MoveScreen");
    game->StartFightCortege();
    EXPECT_EQ(GameManager::State, GameState::ON);
}

TEST_F(GameManagerTest, LoseShowsTheDefeatScreenHalfASecondLater) {
    Boot();
    game->StartGame();
    game->StartFightCortege();
    game->CheckWinOrLoseGameCondition(GameResult::Lose);
    EXPECT_EQ(GameManager::State, GameState::LOSE);
    EXPECT_TRUE(GameManager::IsEndGame);
    EXPECT_TRUE(container->Creatures()->gameEnded());
    EXPECT_EQ(container->Companion()->lastState(), GameState::LOSE);
    // The loss is on disk, and in the back-up, the moment it is decided.
    const PlayerData data = PlayerDataManager::SaveFile();
    EXPECT_EQ(data.loseCount, 1);
    EXPECT_TRUE(data.legitReload);
    EXPECT_EQ(Storage::Read("save.json"), data.ToJson());
    EXPECT_EQ(Storage::Read("save.json.bak"), data.ToJson());
    // The two waits bracket the half second: at 0.45 s the arena screen is still up, at 0.55 s the
    // defeat screen has replaced it.
    Seconds(0.45);
    EXPECT_EQ(Screen(), "MoveScreen");
    Seconds(0.1);
    EXPECT_EQ(Screen(), "LoseScreen");
    // Showing the screen must not count the same loss a second time.
    EXPECT_EQ(PlayerDataManager::SaveFile().loseCount, 1);
}

TEST_F(GameManagerTest, WinBelowTheCaptiveMinimumShowsVictoryWithoutProgress) {
    Boot();
    // With a minimum of zero the win would count although nobody was freed, and the checks below
    // would test the wrong rule.
    ASSERT_GT(container->LevelStatistics()->SlavesMinimumToSave(), 0);
    game->StartGame();
    game->CheckWinOrLoseGameCondition(GameResult::Win);
    EXPECT_EQ(GameManager::State, GameState::WIN);
    Seconds(0.6);
    EXPECT_EQ(Screen(), "WinScreen");
    const PlayerData data = PlayerDataManager::SaveFile();
    EXPECT_EQ(data.winCount, 0);
    EXPECT_EQ(data.fakeLevelNumber, 1);
    EXPECT_EQ(data.arenaCurrent, 0);
    EXPECT_EQ(data.stageCurrent, 0);
    // Still reported as a completed level.
    const nlohmann::json report = LastReport("level_finish");
    EXPECT_EQ(report.value("level", ""), "1");
    // The default is false, so a report without the field fails as well.
    EXPECT_EQ(report.value("completed", false), true);
}

TEST_F(GameManagerTest, CountedWinAdvancesLevelAndReportsCompletion) {
    Boot();
    game->StartGame();
    FreeEnoughCaptives();
    game->CheckWinOrLoseGameCondition(GameResult::Win);
    Seconds(0.6);
    const PlayerData data = PlayerDataManager::SaveFile();
    EXPECT_EQ(data.winCount, 1);
    EXPECT_EQ(data.fakeLevelNumber, 2);
    EXPECT_EQ(data.levelNumber, 1);
    // The mark tells the next load that it follows a level. The reload test above sees it cleared
    // again afterwards.
    EXPECT_TRUE(data.legitReload);
    // Reported with the level that was started, not the one the win moved on to.
    EXPECT_EQ(LastReport("level_start").value("level", ""), "1");
    const nlohmann::json report = LastReport("level_finish");
    EXPECT_EQ(report.value("level", ""), "1");
    EXPECT_EQ(report.value("completed", false), true);
}

// A charged rage button is withdrawn the moment the level ends, not with the end screen.
TEST_F(GameManagerTest, TheEndOfALevelWithdrawsAChargedRageButtonAtOnce) {
    for (const GameResult result : {GameResult::Win, GameResult::Lose}) {
        SCOPED_TRACE(result == GameResult::Win ? "win" : "lose");
        Boot();
        game->StartGame();
        game->StartFightCreature();
        // Looked up in each pass, since every Boot builds a new interface.
        RageUIManager* rage = ui->GetScreen<MoveScreen>()->RageUIManager();
        rage->RagePrepare();
        // Without a charged button to begin with, finding it disabled afterwards would prove
        // nothing.
        ASSERT_TRUE(rage->RageButton()->interactable);
        game->CheckWinOrLoseGameCondition(result);
        EXPECT_FALSE(rage->RageButton()->interactable);
        EXPECT_FALSE(rage->RageIsFull());
        // The first pass has already written its result to disk. Closing the scene and storing a
        // fresh record gives the second pass the same starting point.
        Shutdown();
        ASSERT_TRUE(Storage::Write("save.json", PlayerData(0, 0).ToJson()));
    }
}

TEST_F(GameManagerTest, SecondEndResultIsIgnored) {
    Boot();
    game->StartGame();
    game->CheckWinOrLoseGameCondition(GameResult::Win);
    game->CheckWinOrLoseGameCondition(GameResult::Lose);
    EXPECT_EQ(GameManager::State, GameState::WIN);
    // Long past the half-second delay, so a defeat screen queued by the second call would have
    // shown up by now.
    Seconds(3.0);
    EXPECT_EQ(Screen(), "WinScreen");
    EXPECT_EQ(PlayerDataManager::SaveFile().loseCount, 0);
}

// A squad can die, or a fight start, after the level has ended (a shot still in the air):
// the end state and its screen stay, so the end screen is never swapped for the arena HUD.
class FightAfterTheEndTest : public GameManagerTest, public ::testing::WithParamInterface<GameResult> {};

} // namespace

namespace Fenwold {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// GameResult. That is why the unnamed namespace is closed before it and opened again after it.
void PrintTo(GameResult result, std::ostream* out) {
    *out << (result == GameResult::Win ? "Win" : "Lose");
}
} // namespace Fenwold

namespace {

TEST_P(FightAfterTheEndTest, LeavesTheEndStateAndScreen) {
    Boot();
    game->StartGame();
    game->StartFightCreature();
    game->CheckWinOrLoseGameCondition(GetParam());
    // Taken right after the end, so the same checks serve both results.
    const GameState end = GameManager::State;
    game->PlayerWinFight();
    EXPECT_EQ(GameManager::State, end);
    game->StartFightCreature();
    game->StartFightCortege();
    EXPECT_EQ(GameManager::State, end);
    // The fights above came before the end screen was due, so this wait shows that they did not
    // cancel it. The won fight below covers the other case, with the screen already up.
    Seconds(0.6);
    EXPECT_EQ(Screen(), GetParam() == GameResult::Win ? "WinScreen" : "LoseScreen");
    game->PlayerWinFight();
    EXPECT_EQ(GameManager::State, end);
    EXPECT_EQ(Screen(), GetParam() == GameResult::Win ? "WinScreen" : "LoseScreen");
}

INSTANTIATE_TEST_SUITE_P(Results, FightAfterTheEndTest, ::testing::Values(GameResult::Win, GameResult::Lose),
                         [](const ::testing::TestParamInfo<GameResult>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, and the names must differ within the suite.
                             return info.param == GameResult::Win ? std::string("Win") : std::string("Lose");
                         });

TEST_F(GameManagerTest, WinAfterADefeatIsIgnored) {
    Boot();
    game->StartGame();
    game->CheckWinOrLoseGameCondition(GameResult::Lose);
    // Freed on purpose after the loss: a win accepted now would count, so a winCount of 0 shows
    // that the call was ignored and not merely short of captives.
    FreeEnoughCaptives();
    game->CheckWinOrLoseGameCondition(GameResult::Win);
    EXPECT_EQ(GameManager::State, GameState::LOSE);
    Seconds(1.0);
    EXPECT_EQ(Screen(), "LoseScreen");
    EXPECT_EQ(PlayerDataManager::SaveFile().winCount, 0);
}

TEST_F(GameManagerTest, AnUnknownResultOnlyEndsTheGame) {
    Boot();
    game->StartGame();
    // A value that is neither Win nor Lose sets the end flag but picks no end state, so State
    // keeps the Move that StartGame gave it.
    game->CheckWinOrLoseGameCondition(static_cast<GameResult>(7));
    EXPECT_TRUE(GameManager::IsEndGame);
    EXPECT_EQ(GameManager::State, GameState::Move);
}

// One row of the progress table: the position and army in the save before a counted win, then the
// same three values after it. The rows are filled by position, so the order of the fields matters.
struct ProgressCase {
    const char* name;
    int arena, stage, armyCount;
    int expectArena, expectStage, expectArmyCount;
};

// Without this GoogleTest would describe a failing case by its raw bytes.
void PrintTo(const ProgressCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgressRuleTest : public GameManagerTest, public ::testing::WithParamInterface<ProgressCase> {};

// The starter content has two arenas, of three and two stages.
TEST_P(ProgressRuleTest, CountedWinMovesArenaAndStage) {
    const ProgressCase& c = GetParam();
    // The expected rows are worked out for exactly this shape. If the content changes, the test
    // stops here and not at a puzzling row.
    ASSERT_EQ(config->arenas.size(), 2u);
    ASSERT_EQ(config->arenas[0].stages.size(), 3u);
    ASSERT_EQ(config->arenas[1].stages.size(), 2u);
    PlayerData earlier(0, 0);
    earlier.arenaCurrent = c.arena;
    earlier.stageCurrent = c.stage;
    earlier.armyCount = c.armyCount;
    WriteSave(earlier);
    Boot();
    game->StartGame();
    FreeEnoughCaptives();
    game->CheckWinOrLoseGameCondition(GameResult::Win);
    // Read without any wait, since progress moves when the win is decided and not when its screen
    // appears.
    const PlayerData data = PlayerDataManager::SaveFile();
    EXPECT_EQ(data.arenaCurrent, c.expectArena);
    EXPECT_EQ(data.stageCurrent, c.expectStage);
    EXPECT_EQ(data.armyCount, c.expectArmyCount);
    // The file holds the same at the end of the frame.
    Frames(1);
    EXPECT_EQ(*Storage::Read("save.json"), data.ToJson());
}

// A win in arena 0 goes to arena 1 on the same stage and leaves the army alone. A win in arena 1
// returns to arena 0 one stage deeper and adds 3 to the army, so 5 becomes 8, while 20 would
// become 23 and is held at 22.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgressRuleTest,
    ::testing::Values(ProgressCase{"NextArenaSameStage", 0, 0, 5, 1, 0, 5},
                      ProgressCase{"LastArenaGoesBackToArenaZeroNextStageMoreArmy", 1, 0, 5, 0, 1, 8},
                      ProgressCase{"ArmyGrowthStopsAt22", 1, 0, 20, 0, 1, 22},
                      // The shorter arena has no stage 2: the longer one plays it next.
                      ProgressCase{"AShortArenasLastStageGoesOnToTheLongerArenasNextStage", 1, 1, 5, 0, 2, 8},
                      // Nothing authored past stage 2: back to the start, the army as it is.
                      ProgressCase{"TheDeepestStageWrapsToTheStart", 0, 2, 5, 0, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Counted wins, each followed by the reload the end screens make, walk every authored stage
// of both arenas (three and two stages) once before the walk starts again.
TEST_F(GameManagerTest, AChainOfCountedWinsPlaysEveryAuthoredStageThenStartsAgain) {
    Boot();
    struct Played {
        int arena, stage, armyCount;
        // The defaulted comparison is what lets the two vectors be compared as a whole at the end.
        bool operator==(const Played&) const = default;
    };
    std::vector<Played> played;
    // Three and two stages make five levels; the two extra rounds show the walk starting again.
    for (int level = 0; level < 7; ++level) {
        const Arena* arena = container->Arena();
        ASSERT_NE(arena->CurrentLevel(), nullptr);
        ASSERT_NE(arena->StageCurrentData(), nullptr);
        // CurrentLevel points into the arenas vector of config, so subtracting its first element
        // gives the index. The stage index is found the same way inside that arena.
        const int a = static_cast<int>(arena->CurrentLevel() - config->arenas.data());
        const int s = static_cast<int>(arena->StageCurrentData() - arena->CurrentLevel()->stages.data());
        played.push_back({a, s, PlayerDataManager::SaveFile().armyCount});
        game->StartGame();
        FreeEnoughCaptives();
        game->CheckWinOrLoseGameCondition(GameResult::Win);
        Seconds(0.6);
        scene->RequestReload();
        Frames(2);
        // Both pointers must be renewed in every round, or the next one would drive the scene that
        // the reload replaced.
        container = scene->FindObjectOfType<ManagerContainer>();
        ASSERT_NE(container, nullptr);
        game = container->GameManager();
    }
    // The army grows on the two returns from arena 1, 5 to 8 and 8 to 11. The wrap from stage 2 to
    // the start adds nothing, so the second walk begins with 11.
    const std::vector<Played> expected = {{0, 0, 5},  {1, 0, 5},  {0, 1, 8}, {1, 1, 8},
                                          {0, 2, 11}, {0, 0, 11}, {1, 0, 11}};
    EXPECT_EQ(played, expected);
}

TEST_F(GameManagerTest, SavePointingPastTheListsLoadsAValidArena) {
    PlayerData earlier(0, 0);
    earlier.arenaCurrent = 9;
    earlier.stageCurrent = 7;
    WriteSave(earlier);
    // Capturing has to begin before Boot, as the messages are printed while the save is loaded.
    Console::Capture console;
    Boot();
    const PlayerData data = PlayerDataManager::SaveFile();
    EXPECT_EQ(data.arenaCurrent, 0);
    EXPECT_EQ(data.stageCurrent, 0);
    EXPECT_EQ(container->Arena()->CurrentLevel(), &config->arenas[0]);
    EXPECT_TRUE(console.Contains("arenaCurrent, stageCurrent: 9, 7 is not an authored stage"));
    EXPECT_TRUE(console.Contains("the file as it was is kept as save.json.original-"));
}

TEST_F(GameManagerTest, LevelNumberPastTheListReadsTheLastEntry) {
    PlayerData earlier(40, 0);
    WriteSave(earlier);
    Boot();
    // The expected income comes from the same table, so the test does not depend on the amounts in
    // the content.
    EXPECT_EQ(GameManager::winIncome, config->levels.GetWinIncomeForThisLevel(config->levels.levelsCount()));
}

TEST_F(GameManagerTest, EnemyWinFightLosesWithoutEndingTheGameFlag) {
    Boot();
    game->StartGame();
    game->EnemyWinFight();
    EXPECT_EQ(GameManager::State, GameState::LOSE);
    EXPECT_FALSE(GameManager::IsEndGame);
    // This path waits longer than the half second of CheckWinOrLoseGameCondition: nothing at 2.4
    // s, the screen by 2.6 s.
    Seconds(2.4);
    EXPECT_NE(Screen(), "LoseScreen");
    Seconds(0.2);
    EXPECT_EQ(Screen(), "LoseScreen");
}

// CountArmyPower accepts pointers to this type and reads them through Stats(), so the sums can be
// tested without creatures in a scene.
struct FakeCreature {
    CreatureStats stats;
    const CreatureStats& Stats() const { return stats; }
};

TEST(CountArmyPower, SumsCurrentDamageAndHealth) {
    FakeCreature a, b;
    a.stats.damage = 3;
    a.stats.health = 10;
    b.stats.damage = 4;
    b.stats.health = 25;
    // Starting from -1 shows that the totals are overwritten and not added to. The second call
    // starts from 7 and 35, so an empty army must reset both to 0.
    int damage = -1, health = -1;
    GameManager::CountArmyPower(std::vector<FakeCreature*>{&a, &b}, damage, health);
    EXPECT_EQ(damage, 7);
    EXPECT_EQ(health, 35);
    GameManager::CountArmyPower(std::vector<FakeCreature*>{}, damage, health);
    EXPECT_EQ(damage, 0);
    EXPECT_EQ(health, 0);
}

TEST(CountArmyPower, SumsPastTheIntRangeStopAtItsTop) {
    FakeCreature strong;
    // Half the range plus one is 1073741824: two of them make 2147483648, one more than an int
    // holds. Health is at the top after the first creature, so each further one must leave it
    // there and not wrap to a negative number.
    strong.stats.damage = std::numeric_limits<int>::max() / 2 + 1;
    strong.stats.health = std::numeric_limits<int>::max();
    int damage = 0, health = 0;
    GameManager::CountArmyPower(std::vector<FakeCreature*>{&strong, &strong, &strong}, damage, health);
    EXPECT_EQ(damage, std::numeric_limits<int>::max());
    EXPECT_EQ(health, std::numeric_limits<int>::max());
}

} // namespace
