/*
 * Tests the save record behind PlayerDataManager: what its operations change, when a change
 * reaches save.json, and how a load copes with absent keys, unusable files and a leftover reload
 * mark. An operation changes the static record in memory and marks it, Flush writes it out, and
 * Load reads the file back, or writes one itself when there is none to use. The fixture gives each
 * test its own folder and a pinned clock, because login stamps and the names of set-aside files
 * are taken from the time.
 */
#include "game/data/PlayerDataManager.h"
#include "game/core/GameManagerStatics.h"
#include "game/support/FreshProcess.h"
#include "platform/core/Console.h"
#include "platform/device/LocalClock.h"
#include "platform/storage/FileFaults.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Fenwold {
namespace {

constexpr const char* Now = "2024-05-01T12:34:56";
// Now in whole minutes since 1970-01-01, the seconds dropped: 19844 days * 1440 + 12 * 60 + 34 =
// 28576114.
constexpr std::int64_t NowMinutes = 28576114;
// The name a bad save.json gets when it is moved aside at Now; it can be foretold only while the
// clock stays pinned.
constexpr const char* CorruptName = "save.json.corrupt-20240501-123456";

// A fresh data folder, a pinned clock and a fresh record for each test.
class PlayerDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_process.Begin("save", LocalClock::Parse(Now)));
        // Read after Begin, which sets up the process's folder. Tests use the path for what
        // Storage does not offer here, such as counting files or putting a directory in the file's
        // place.
        _folder = _process.folder();
    }
    void TearDown() override { _process.End(); }

    // Gives nullopt when there is no such file, so a comparison with expected text fails instead
    // of reading through nothing.
    static std::optional<std::string> File(std::string_view name = "save.json") {
        return Storage::Read(name);
    }
    // Puts `data` on disk and loads it in a new process, the way a previous session would
    // have left it.
    static void Start(const PlayerData& data) {
        // The reset comes first so that nothing of the earlier record can pass for loaded data.
        PlayerDataManager::Reset();
        ASSERT_TRUE(Storage::Write("save.json", data.ToJson()));
        PlayerDataManager::Load();
        // Holds only for data that a load leaves as it is: an army count below 5 or a set
        // legitReload would be changed on the way in and fail here.
        ASSERT_EQ(PlayerDataManager::SaveFile(), data);
    }
    static void ExpectFileIsRecord() {
        const auto file = File();
        // Stops before the dereference below when the file is missing. The comparison is on the
        // exact text, so key order and number format count too.
        ASSERT_TRUE(file);
        EXPECT_EQ(*file, PlayerDataManager::SaveFile().ToJson());
    }
    // An operation marks the record; the end-of-frame flush writes the whole of it.
    static void ExpectWrittenAtTheFrameEnd() {
        // The order matters: the mark must be there before the flush and gone after it. An
        // operation that changes a value without marking the record fails on this line.
        EXPECT_TRUE(PlayerDataManager::HasUnsavedChanges());
        EXPECT_TRUE(PlayerDataManager::Flush());
        EXPECT_FALSE(PlayerDataManager::HasUnsavedChanges());
        ExpectFileIsRecord();
    }

    std::filesystem::path _folder;

private:
    Testing::FreshProcess _process;
};

TEST_F(PlayerDataManagerTest, FirstStartWritesTheDefaultRecord) {
    // No Flush follows: with no file in the folder, Load writes the default record itself. The
    // expected text is spelled out in full, so a renamed, moved or added key shows up here.
    PlayerDataManager::Load();
    EXPECT_EQ(File(),
              R"({"levelNumber":0,"fakeLevelNumber":1,"arenaCurrent":0,"stageCurrent":0,)"
              R"("coinsCount":0,"meleeBought":5,"rangedBought":0,"cortegeHealth":0,"cortegeLevel":0,)"
              R"("cortegePower":0,"armyLevel":0,"armyCount":5,"loseCount":0,"winCount":0,)"
              R"("meleePerRound":0,"rangedPerRound":0,"tutorialStarted":false,"tutorialMerged":false,)"
              R"("tutorialPurchased":false,"tutorialPassed":false,"legitReload":false,)"
              R"("lastLoginTime":28576114,"playerArmy":[],"companionTime":0,"lastUpgradeMelee":0,)"
              R"("lastUpgradeShooter":0})");
}

TEST_F(PlayerDataManagerTest, RefusedCoinOperationsWriteAndRaiseNothing) {
    int raised = 0;
    const Subscription subscription = PlayerDataManager::CoinsAdded.Subscribe([&] { ++raised; });
    const std::function<void()> operations[] = {
        [] { PlayerDataManager::AddCoins(0); },
        [] { PlayerDataManager::AddCoins(-5); },
        [] { PlayerDataManager::SpendCoins(0); },
        [] { PlayerDataManager::SpendCoins(-5); },
    };
    for (const auto& operation : operations) {
        operation();
    }
    // Nothing was loaded, so the folder started without a save.json, and amounts of zero or less
    // must leave it that way.
    EXPECT_FALSE(Storage::Exists("save.json"));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(PlayerDataManager::SaveFile(), PlayerData(0, 0));
}

TEST_F(PlayerDataManagerTest, AddCoinsRaisesCoinsAddedOnceTheRecordHoldsThem) {
    // Stays empty until the event is raised, which tells a handler that never ran from one that
    // read 0 coins.
    std::optional<int> coins;
    int raised = 0;
    const Subscription subscription = PlayerDataManager::CoinsAdded.Subscribe([&] {
        ++raised;
        // Read inside the handler: 25 here means the total was already stored when the listeners
        // were called.
        coins = PlayerDataManager::SaveFile().coinsCount;
    });
    PlayerDataManager::AddCoins(25);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(coins, 25);
    PlayerDataManager::Flush();
    // A missing file is parsed as an empty object and a missing key gives -1, so either one fails
    // the comparison with 25 instead of throwing.
    EXPECT_EQ(nlohmann::json::parse(File().value_or("{}")).value("coinsCount", -1), 25);
}

TEST_F(PlayerDataManagerTest, SpendingDoesNotCheckTheBalance) {
    PlayerData start(0, 3);
    Start(start);
    // The whole balance may be spent: 3 of 3 is allowed, 4 of 3 is not.
    EXPECT_TRUE(PlayerDataManager::CanSpendCoins(3));
    EXPECT_FALSE(PlayerDataManager::CanSpendCoins(4));
    PlayerDataManager::SpendCoins(10);
    // SpendCoins takes the amount without asking CanSpendCoins: 3 - 10 = -7.
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, -7);
    ExpectWrittenAtTheFrameEnd();
}

TEST_F(PlayerDataManagerTest, CoinsStopAtTheIntLimitsInsteadOfWrapping) {
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    Start(PlayerData(0, most - 10));
    // Only 10 below the limit, so 90 of the 100 coins have no room and are dropped.
    PlayerDataManager::AddCoins(100);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, most);
    // Adding the largest int to a count already at the limit is the widest possible overflow, and
    // it must still leave the count there.
    PlayerDataManager::AddCoins(most);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, most);
    ExpectWrittenAtTheFrameEnd();

    // Spending is not checked against the balance (callers ask first): the count goes below
    // zero and stops at the bottom of the range.
    Start(PlayerData(0, 5));
    // 5 - 2147483647 = -2147483642, which still fits with 6 to spare; the next 100 would pass the
    // bottom and stop at it.
    PlayerDataManager::SpendCoins(most);
    PlayerDataManager::SpendCoins(100);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, least);
    ExpectWrittenAtTheFrameEnd();
}

TEST_F(PlayerDataManagerTest, UpgradeArmyCountAddsThreeWithinFiveToTwentyTwo) {
    struct Case {
        int before;
        int after;
    };
    // (A file's count below 5 is brought to 5 as it is read: PlayerDataBounds.)
    const Case cases[] = {{20, 22}, {22, 22}, {5, 8}, {19, 22}};
    // From 19 the step lands exactly on the limit, 19 + 3 = 22; from 20 it would give 23 and is
    // cut to 22.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        PlayerData start(0, 0);
        start.armyCount = c.before;
        Start(start);
        PlayerDataManager::UpgradeArmyCount();
        EXPECT_EQ(PlayerDataManager::SaveFile().armyCount, c.after);
        // The record is marked even when the count was already 22 and did not change.
        ExpectWrittenAtTheFrameEnd();
    }
}

TEST_F(PlayerDataManagerTest, TheLoginStampMovesForwardWithTheClockButNeverBack) {
    // One minute in clock ticks: 60 seconds of 10,000,000 ticks each.
    constexpr std::int64_t minute = 600000000;
    struct Case {
        const char* name;
        std::int64_t minutesFromStamp; // where the clock stands at the login
        std::int64_t stamp;            // minutes after NowMinutes
    };
    const Case cases[] = {{"Later", 90, 90}, {"SameMinute", 0, 0}, {"ClockSetBack", -60, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round moved the clock. It is pinned again before the record is made,
        // because a new PlayerData takes its login stamp from the clock.
        LocalClock::Pin(*LocalClock::Parse(Now));
        Start(PlayerData(0, 0));
        // For ClockSetBack the clock goes from 12:34:56 to 11:34:56, an hour before the stamp in
        // the record.
        LocalClock::Advance(c.minutesFromStamp * minute);
        PlayerDataManager::Login();
        // With the clock set back the stamp stays at NowMinutes, so the same hour cannot be
        // counted twice as time away.
        EXPECT_EQ(PlayerDataManager::SaveFile().lastLoginTime, NowMinutes + c.stamp);
        ExpectWrittenAtTheFrameEnd();
    }
}

TEST_F(PlayerDataManagerTest, TheReachedTiersRecordTheHighestTierAndIgnoreLowerOnes) {
    Start(PlayerData(0, 0));
    // The return value tells whether the tier was above the recorded one and was stored.
    EXPECT_TRUE(PlayerDataManager::OnUpgradeMellee(2));
    EXPECT_TRUE(PlayerDataManager::OnUpgradeShooter(1));
    ExpectWrittenAtTheFrameEnd();
    // With the file gone, a write by the refused calls below would be seen as a new file.
    ASSERT_TRUE(Storage::Remove("save.json"));
    // Not above what is recorded: nothing changes and nothing is written.
    EXPECT_FALSE(PlayerDataManager::OnUpgradeMellee(2));
    EXPECT_FALSE(PlayerDataManager::OnUpgradeMellee(1));
    EXPECT_FALSE(PlayerDataManager::OnUpgradeShooter(0));
    EXPECT_FALSE(PlayerDataManager::HasUnsavedChanges());
    // A flush with no mark set writes nothing, so the removed file does not come back.
    PlayerDataManager::Flush();
    EXPECT_FALSE(File());
    EXPECT_EQ(PlayerDataManager::SaveFile().lastUpgradeMelee, 2);
    EXPECT_EQ(PlayerDataManager::SaveFile().lastUpgradeShooter, 1);
}

TEST_F(PlayerDataManagerTest, LevelWinsWalkToTheLastEntryThenJumpBackWhileTheShownNumberCounts) {
    // The limit is itself a valid level: the number goes up to 3, and the next win jumps to
    // levelsResetNumber, 2, not to 0. From then on it alternates between 2 and 3.
    GameManagerStatics::maxLevelIndex = 3;
    GameManagerStatics::levelsResetNumber = 2;
    PlayerDataManager::Load();
    const int levels[] = {1, 2, 3, 2, 3, 2};
    // The number shown to the player starts at 1 and has no jump back: after these six wins it is
    // 7 while levelNumber is 2.
    int shown = 1;
    for (const int level : levels) {
        PlayerDataManager::OnLevelWin();
        ++shown;
        const PlayerData data = PlayerDataManager::SaveFile();
        EXPECT_EQ(data.levelNumber, level);
        EXPECT_EQ(data.fakeLevelNumber, shown);
        EXPECT_TRUE(data.legitReload);
    }
    EXPECT_EQ(PlayerDataManager::SaveFile().winCount, 6);
    ExpectWrittenAtTheFrameEnd();
}

TEST_F(PlayerDataManagerTest, PlayerArmyKeepsEmptyCellsAndReadsIdsThroughTheLookup) {
    CreatureData knight;
    knight.creatureID = "knight";
    CreatureData archer;
    archer.creatureID = "archer";
    // The file holds ids while the record holds pointers, and this lookup turns one into the other
    // during a load. It refers to the two local kinds, so they must outlive the loads that use it.
    PlayerDataManager::SetCreatureLookup([&](std::string_view id) -> const CreatureData* {
        return id == "knight" ? &knight : (id == "archer" ? &archer : nullptr);
    });
    const std::vector<const CreatureData*> army = {&knight, nullptr, &archer, nullptr};

    PlayerDataManager::SetPlayerArmy(army);
    EXPECT_FALSE(PlayerDataManager::HasUnsavedChanges()) << "setting the list alone does not save";
    // SetPlayerArmy changes the record without marking it, so a caller has to follow it with Save;
    // the flush then has something to write.
    PlayerDataManager::Save();
    PlayerDataManager::Flush();
    // Empty cells are written as null, which keeps each creature at its place in the list.
    EXPECT_NE(File()->find(R"("playerArmy":["knight",null,"archer",null])"), std::string::npos);

    // Clears the army from memory, so the list compared below can only have come from the file and
    // the lookup.
    PlayerDataManager::Reset();
    PlayerDataManager::Load();
    // Vectors of pointers compare by address: the lookup must give back the very same kinds, not
    // equal copies.
    EXPECT_EQ(PlayerDataManager::SaveFile().playerArmy, army);

    // A kind that is no longer in the content, or no lookup at all, reads as an empty cell.
    PlayerDataManager::SetCreatureLookup(
        [&](std::string_view id) { return id == "knight" ? &knight : nullptr; });
    // The file still names the archer, but the lookup no longer knows it. Its cell turns empty and
    // the list keeps its four cells, so the knight does not move.
    PlayerDataManager::Load();
    EXPECT_EQ(PlayerDataManager::SaveFile().playerArmy,
              (std::vector<const CreatureData*>{&knight, nullptr, nullptr, nullptr}));
    // This also drops the last lookup that refers to this test's local kinds.
    PlayerDataManager::SetCreatureLookup(nullptr);
    PlayerDataManager::Load();
    EXPECT_EQ(PlayerDataManager::SaveFile().playerArmy, std::vector<const CreatureData*>(4, nullptr));
}

// The record is handed out as a read-only view, not a copy: one held across a change, a
// load and a reset reads what the record holds at that moment.
TEST_F(PlayerDataManagerTest, TheRecordViewFollowsChangesLoadsAndResets) {
    const PlayerData& view = PlayerDataManager::SaveFile();
    // Both calls give the same object, so a caller who needs the values as they were must copy the
    // record.
    EXPECT_EQ(&view, &PlayerDataManager::SaveFile());
    PlayerDataManager::AddCoins(7);
    EXPECT_EQ(view.coinsCount, 7);
    ASSERT_TRUE(PlayerDataManager::Flush());
    PlayerData onDisk(0, 0);
    onDisk.coinsCount = 120;
    onDisk.winCount = 4;
    // Written past the manager, so the file now differs from memory and the load has to replace
    // the values in the object that the view refers to.
    ASSERT_TRUE(Storage::Write("save.json", onDisk.ToJson()));
    PlayerDataManager::Load();
    EXPECT_EQ(view, onDisk);
    PlayerDataManager::Reset();
    EXPECT_EQ(view.coinsCount, 0);
    EXPECT_EQ(view.winCount, 0);
}

TEST_F(PlayerDataManagerTest, LoadingTwiceLeavesRecordAndFileUnchanged) {
    PlayerDataManager::Load();
    PlayerDataManager::AddCoins(99);
    PlayerDataManager::OnBuyRanged();
    // 12.3 has no exact binary form, so the comparison below also needs the float's text to read
    // back as the same value.
    PlayerDataManager::CompanionSaveRemainingTime(12.3f);
    // Sets legitReload as well. Loads within the same process keep the mark, so the record can
    // still match afterwards.
    PlayerDataManager::OnLevelLose();
    PlayerDataManager::Flush();
    // A copy is needed here: a reference would follow the loads and compare the record with
    // itself.
    const PlayerData before = PlayerDataManager::SaveFile();
    const std::optional<std::string> fileBefore = File();

    PlayerDataManager::Load();
    PlayerDataManager::Load();
    EXPECT_EQ(PlayerDataManager::SaveFile(), before);
    EXPECT_EQ(File(), fileBefore);
}

TEST_F(PlayerDataManagerTest, AbsentKeysLoadAsANewRecordAndAreNamed) {
    ASSERT_TRUE(Storage::Write("save.json", R"({"coinsCount":7,"playerArmy":[null]})"));
    Console::Capture capture;
    PlayerDataManager::Load();
    const PlayerData data = PlayerDataManager::SaveFile();
    EXPECT_EQ(data.coinsCount, 7);
    EXPECT_EQ(data.meleeBought, 5);
    EXPECT_EQ(data.armyCount, 5);
    EXPECT_EQ(data.fakeLevelNumber, 1);
    // An absent login stamp is filled from the clock, as in a new record, not with 0.
    EXPECT_EQ(data.lastLoginTime, NowMinutes);
    EXPECT_EQ(data.playerArmy, std::vector<const CreatureData*>{nullptr});
    // The absent keys are named in the order in which the record writes them.
    EXPECT_TRUE(capture.Contains("save.json: no levelNumber, fakeLevelNumber, arenaCurrent"));
    // Nothing the file said was lost, so there is nothing to keep aside.
    EXPECT_EQ(File(), R"({"coinsCount":7,"playerArmy":[null]})");
    // One entry in the folder: save.json alone, with no set-aside copy next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_folder), {}), 1);
}

// legitReload marks a boot inside one process as the reload after a level. A mark left on
// disk (the process killed or quit on an end screen) must not make the next start skip its
// login and its offline income.
TEST_F(PlayerDataManagerTest, AReloadMarkOnDiskReadsAsFalseAtAFreshStartButHoldsInsideTheProcess) {
    PlayerData left(0, 10);
    left.legitReload = true;
    // Written directly to disk, so this process has not set the mark itself, just as when an
    // earlier session left it behind.
    ASSERT_TRUE(Storage::Write("save.json", left.ToJson()));
    // The arena's set-up and the controller's boot each load it.
    for (int load = 0; load < 2; ++load) {
        PlayerDataManager::Load();
        EXPECT_FALSE(PlayerDataManager::SaveFile().legitReload) << "a fresh start is always a fresh start";
        EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 10);
    }

    // Now the mark is set by this process, which is what lets the next load keep it.
    PlayerDataManager::OnLevelLose();
    ASSERT_TRUE(PlayerDataManager::Flush());
    PlayerDataManager::Load();
    EXPECT_TRUE(PlayerDataManager::SaveFile().legitReload) << "the reload after a level in this process";
    PlayerDataManager::OnReloadScene();
    // OnReloadScene has not been flushed, so the file still says true when this load starts; the
    // mark must read as false all the same.
    PlayerDataManager::Load();
    EXPECT_FALSE(PlayerDataManager::SaveFile().legitReload) << "the boot took the mark";
}

// lastLoginTime says when the player was last in the game: every durable write (a
// purchase, a level end) and the write at exit renew it; a plain write does not.
TEST_F(PlayerDataManagerTest, DurableWritesAndTheExitRenewTheLastSeenStampPlainWritesDoNot) {
    PlayerDataManager::Load();
    const std::int64_t start = PlayerDataManager::SaveFile().lastLoginTime;
    constexpr std::int64_t minute = 60 * DateTime::TicksPerSecond;
    struct Step {
        const char* name;
        std::function<void()> run;
        // Whether lastLoginTime moves to the clock's minute when the step is written.
        bool renews;
    };
    const Step steps[] = {
        {"coins from a hit", [] { PlayerDataManager::AddCoins(5); }, false},
        {"a purchase", [] { PlayerDataManager::SpendCoins(5); }, true},
        {"a level end", [] { PlayerDataManager::OnLevelLose(); }, true},
        {"the tutorial", [] { PlayerDataManager::OnTutorialShown(); }, false},
        {"the exit", [] {}, true},
    };
    // Holds the last renewed stamp, so a step that does not renew is checked against the one
    // before it.
    std::int64_t expected = start;
    std::int64_t minutes = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The clock moves before each step. The stamps expected after the five steps are start +
        // 0, 14, 21, 21 and 35 minutes.
        LocalClock::Advance(7 * minute);
        minutes += 7;
        step.run();
        // The exit step changes nothing and the flush before it left no mark, yet FlushAtExit
        // still renews the stamp and writes the file.
        ASSERT_TRUE(std::string_view(step.name) == "the exit" ? PlayerDataManager::FlushAtExit()
                                                              : PlayerDataManager::Flush());
        if (step.renews) {
            expected = start + minutes;
        }
        EXPECT_EQ(PlayerDataManager::SaveFile().lastLoginTime, expected);
        ExpectFileIsRecord();
    }
}

TEST_F(PlayerDataManagerTest, EveryOperationWritesTheWholeRecord) {
    struct Case {
        const char* name;
        std::function<void()> run;
        // Applies the expected effect to a copy of the starting record. Whole records are
        // compared, so an operation that also touches a field not listed here fails.
        std::function<void(PlayerData&)> change;
    };
    constexpr std::int64_t minute = 60 * DateTime::TicksPerSecond;
    const Case cases[] = {
        {"SpendCoins", [] { PlayerDataManager::SpendCoins(30); }, [](PlayerData& d) { d.coinsCount -= 30; }},
        {"AddCoins", [] { PlayerDataManager::AddCoins(30); }, [](PlayerData& d) { d.coinsCount += 30; }},
        {"OnReloadScene", [] { PlayerDataManager::OnReloadScene(); },
         [](PlayerData& d) { d.legitReload = false, d.meleePerRound = 0, d.rangedPerRound = 0; }},
        {"Login",
         [] {
             // The clock has to move first: a login in the starting minute would leave the stamp,
             // and so the record, unchanged.
             LocalClock::Advance(90 * minute);
             PlayerDataManager::Login();
         },
         [](PlayerData& d) { d.lastLoginTime = NowMinutes + 90; }},
        {"OnLevelWin", [] { PlayerDataManager::OnLevelWin(); },
         [](PlayerData& d) {
             // The level just goes up by one, from below the limit of 10 set further down, so the
             // jump back plays no part.
             d.fakeLevelNumber += 1, d.levelNumber += 1, d.winCount += 1, d.legitReload = true;
         }},
        {"OnLevelLose", [] { PlayerDataManager::OnLevelLose(); },
         [](PlayerData& d) { d.loseCount += 1, d.legitReload = true; }},
        {"NextArena", [] { PlayerDataManager::NextArena(); }, [](PlayerData& d) { d.arenaCurrent += 1; }},
        {"NextStage", [] { PlayerDataManager::NextStage(); }, [](PlayerData& d) { d.stageCurrent += 1; }},
        {"ZeroArena", [] { PlayerDataManager::ZeroArena(); }, [](PlayerData& d) { d.arenaCurrent = 0; }},
        {"ZeroStage", [] { PlayerDataManager::ZeroStage(); }, [](PlayerData& d) { d.stageCurrent = 0; }},
        {"UpgradeArmyCount", [] { PlayerDataManager::UpgradeArmyCount(); },
         [](PlayerData& d) { d.armyCount += 3; }},
        {"OnUpgradeCortegeHealth", [] { PlayerDataManager::OnUpgradeCortegeHealth(); },
         [](PlayerData& d) { d.cortegeHealth += 1; }},
        {"OnUpgradeCortege", [] { PlayerDataManager::OnUpgradeCortege(); },
         [](PlayerData& d) { d.cortegeLevel += 1; }},
        {"OnUpgradeCortegePower", [] { PlayerDataManager::OnUpgradeCortegePower(); },
         [](PlayerData& d) { d.cortegePower += 1; }},
        {"OnUpArmyLevel", [] { PlayerDataManager::OnUpArmyLevel(); },
         [](PlayerData& d) { d.armyLevel += 1; }},
        {"OnBuyMelee", [] { PlayerDataManager::OnBuyMelee(); },
         [](PlayerData& d) { d.meleeBought += 1, d.meleePerRound += 1; }},
        {"OnBuyRanged", [] { PlayerDataManager::OnBuyRanged(); },
         [](PlayerData& d) { d.rangedBought += 1, d.rangedPerRound += 1; }},
        {"OnTutorialShown", [] { PlayerDataManager::OnTutorialShown(); },
         [](PlayerData& d) { d.tutorialStarted = true; }},
        {"OnTutorialPassed", [] { PlayerDataManager::OnTutorialPassed(); },
         [](PlayerData& d) { d.tutorialPassed = true; }},
        {"TutorialMerged", [] { PlayerDataManager::TutorialMerged(); },
         [](PlayerData& d) { d.tutorialMerged = true; }},
        {"TutorialPurchased", [] { PlayerDataManager::TutorialPurchased(); },
         [](PlayerData& d) { d.tutorialPurchased = true; }},
        {"OnUpgradeMellee", [] { PlayerDataManager::OnUpgradeMellee(2); },
         [](PlayerData& d) { d.lastUpgradeMelee = 2; }},
        {"OnUpgradeShooter", [] { PlayerDataManager::OnUpgradeShooter(3); },
         [](PlayerData& d) { d.lastUpgradeShooter = 3; }},
        {"CompanionSaveRemainingTime", [] { PlayerDataManager::CompanionSaveRemainingTime(41.5f); },
         [](PlayerData& d) { d.companionTime = 41.5f; }},
    };
    GameManagerStatics::maxLevelIndex = 10;
    // Values other than zero let the resets show: ZeroArena takes 2 to 0, ZeroStage 3 to 0, and
    // OnReloadScene clears both per-round counts. An army of 8 can grow by the full 3.
    PlayerData start(4, 100);
    start.arenaCurrent = 2;
    start.stageCurrent = 3;
    start.meleePerRound = 2;
    start.rangedPerRound = 1;
    start.armyCount = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the clock move of the Login case. With the clock at Now, operations whose write
        // renews the login stamp set it to the value it already has, so their entries need not
        // mention it.
        LocalClock::Pin(*LocalClock::Parse(Now));
        Start(start);
        // With the file gone, only the write of the change marked by the operation brings
        // it back, and not before the frame ends.
        ASSERT_TRUE(Storage::Remove("save.json"));
        c.run();
        // Built from the starting record and not from the manager's, which the operation has
        // already changed.
        PlayerData expected = start;
        c.change(expected);
        EXPECT_EQ(PlayerDataManager::SaveFile(), expected);
        EXPECT_FALSE(Storage::Exists("save.json"));
        ExpectWrittenAtTheFrameEnd();
    }
}

TEST_F(PlayerDataManagerTest, AFailedWriteIsReportedAndKeepsTheRecord) {
    // A full disk, at the real write call.
    {
        FileFaults faults;
        // The fault is set on save.json.tmp because a save is written under that name first, not
        // straight into save.json.
        faults.Add({FileFaults::Call::Write, ENOSPC, "save.json.tmp", 0, -1});
        Console::Capture capture;
        PlayerDataManager::AddCoins(5);
        // The failure comes back as false and as a console line naming the file; the record in
        // memory keeps its 5 coins.
        EXPECT_FALSE(PlayerDataManager::Flush());
        EXPECT_TRUE(capture.Contains("save.json"));
    }
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 5);
    // The failure can still be asked for after the flush that met it.
    EXPECT_TRUE(PlayerDataManager::SaveFailed());
    // The next change is written without the fault. As the whole record goes out, the 5 coins that
    // failed before reach the disk with it.
    PlayerDataManager::OnBuyMelee();
    ExpectWrittenAtTheFrameEnd();
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 5);
}

// A save.json that cannot be used is moved aside, never written over.
class CorruptSaveTest : public PlayerDataManagerTest {
protected:
    // The record in memory before the broken load differs from both fallbacks.
    void SetUp() override {
        // The base comes first: it opens the fresh folder that the flush below writes into.
        PlayerDataManagerTest::SetUp();
        PlayerDataManager::AddCoins(500);
        PlayerDataManager::Flush();
    }
    // Built on each call with the stamp of the pinned clock, so it equals the default record that
    // a load makes at the same moment.
    static PlayerData Default() { return PlayerData(0, 0); }
};

TEST_F(CorruptSaveTest, WithoutBackUpTheBadFileIsKeptAsideAndTheDefaultWritten) {
    // The text put into save.json and the start of the warning it must cause. The contents are a
    // cut-off object, an empty file, binary data, and valid JSON that is not an object.
    struct Case {
        const char* content;
        const char* problem;
    };
    const Case cases[] = {
        {"{\"coinsCount\":12,\"lev", "save.json: not valid JSON"},
        {"", "save.json: not valid JSON"},
        {"\x89PNG\r\n\x1a\n", "save.json: not valid JSON"},
        {"[1,2]", "save.json: expected a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // With the clock pinned, each round uses the same name; a copy left from the round before
        // would push this one to a name ending in -1.
        std::filesystem::remove(_folder / CorruptName);
        // The previous round left the default record in memory. One coin makes it differ again, so
        // a load that merely kept the old record would be noticed.
        PlayerDataManager::AddCoins(1);
        PlayerDataManager::Flush();
        ASSERT_TRUE(Storage::Write("save.json", c.content));
        Console::Capture capture;
        PlayerDataManager::Load();

        EXPECT_EQ(File(CorruptName), c.content);
        EXPECT_EQ(PlayerDataManager::SaveFile(), Default());
        // Load has already written the default record; no flush is needed.
        ExpectFileIsRecord();
        // One warning carries the problem, the new file name and the fallback. The count is
        // asserted first because the next line reads entry 0.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, Console::Level::Warning);
        EXPECT_TRUE(capture.Contains(c.problem)) << capture.Lines()[0].text;
        EXPECT_TRUE(capture.Contains(CorruptName));
        EXPECT_TRUE(capture.Contains("default record"));
    }
}

TEST_F(CorruptSaveTest, AnUnreadableFileIsMovedAsideToo) {
    std::filesystem::remove(_folder / "save.json");
    // A directory under the file's name exists but cannot be read as a file, which gives a read
    // failure instead of a parse failure. The file had to go first to free the name.
    std::filesystem::create_directory(_folder / "save.json");
    Console::Capture capture;
    PlayerDataManager::Load();
    // What was found is moved as it is, so the copy is a directory too, and the name is free for
    // the default record.
    EXPECT_TRUE(std::filesystem::is_directory(_folder / CorruptName));
    EXPECT_TRUE(capture.Contains("save.json: cannot be read"));
    EXPECT_EQ(PlayerDataManager::SaveFile(), Default());
    ExpectFileIsRecord();
}

TEST_F(CorruptSaveTest, TheBackUpIsRestoredAndWrittenBack) {
    PlayerDataManager::OnTutorialPassed();
    // No flush came before, so BackUp itself has to bring the pending tutorial change into both
    // files.
    ASSERT_TRUE(PlayerDataManager::BackUp());
    const PlayerData backedUp = PlayerDataManager::SaveFile();
    EXPECT_EQ(File("save.json.bak"), File());
    // Earned after the back-up, so these coins are lost in the restore: 507 goes back to 500.
    PlayerDataManager::AddCoins(7);
    PlayerDataManager::Flush();
    ASSERT_TRUE(Storage::Write("save.json", "{\"coins"));

    Console::Capture capture;
    PlayerDataManager::Load();
    EXPECT_EQ(PlayerDataManager::SaveFile(), backedUp);
    // The restored record is written to save.json during the load, so the next start finds a good
    // file.
    EXPECT_EQ(File(), File("save.json.bak"));
    EXPECT_EQ(File(CorruptName), "{\"coins");
    EXPECT_TRUE(capture.Contains(CorruptName));
    EXPECT_TRUE(capture.Contains("restored the record from save.json.bak"));
}

TEST_F(CorruptSaveTest, ABadBackUpFallsBackToTheDefaultAndIsLeftAlone) {
    // The closing brace is missing, so the back-up fails as JSON before the type of armyCount
    // could matter.
    ASSERT_TRUE(Storage::Write("save.json.bak", R"({"armyCount":true)"));
    ASSERT_TRUE(Storage::Write("save.json", "nonsense"));
    Console::Capture capture;
    PlayerDataManager::Load();
    EXPECT_EQ(PlayerDataManager::SaveFile(), Default());
    ExpectFileIsRecord();
    // Only save.json is moved aside and replaced; the bad back-up keeps its name and its bytes.
    EXPECT_EQ(File("save.json.bak"), R"({"armyCount":true)");
    EXPECT_TRUE(capture.Contains("save.json.bak: not valid JSON"));
    EXPECT_TRUE(capture.Contains("default record"));
}

TEST_F(CorruptSaveTest, AnEarlierCorruptCopyIsNotReplaced) {
    ASSERT_TRUE(Storage::Write(CorruptName, "first"));
    // The plain name and the first numbered one are both taken, so the search for a free name has
    // to go on to -2.
    ASSERT_TRUE(Storage::Write(std::string(CorruptName) + "-1", "second"));
    ASSERT_TRUE(Storage::Write("save.json", "third"));
    Console::Capture capture;
    PlayerDataManager::Load();
    EXPECT_EQ(File(CorruptName), "first");
    EXPECT_EQ(File(std::string(CorruptName) + "-1"), "second");
    EXPECT_EQ(File(std::string(CorruptName) + "-2"), "third");
    // The warning gives the name really used, so the player's file can be found among the earlier
    // copies.
    EXPECT_TRUE(capture.Contains(std::string(CorruptName) + "-2"));
}

} // namespace
} // namespace Fenwold
