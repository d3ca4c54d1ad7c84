/*
 * Checks the coins offered for the time between the last login and the next app start. The
 * parameterized test calls CalculateReward directly with limits it sets itself. The other tests
 * mostly write a save with an older login stamp, boot, and then read the window and press its
 * buttons. The clock is moved or the stamp shifted by whole minutes, so each amount follows from
 * minutes times rate. Payment is judged by the coins in the saved record.
 */
#include "game/army/LobbySceneFixture.h"
#include "game/data/Extensions.h"
#include "game/flow/PterodactylManager.h"
#include "game/ui/OfflineIncomeWindow.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "platform/core/Console.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

using namespace Fenwold;
using Fenwold::Testing::LobbySceneFixture;

namespace {

constexpr std::int64_t MinuteTicks = 60 * DateTime::TicksPerSecond;

class OfflineIncomeTest : public LobbySceneFixture {
protected:
    // A save left `minutesAgo` minutes before the pinned clock's now.
    void BootAway(std::int64_t minutesAgo, bool afterALevel = false) {
        PlayerData data(0, 0);
        // A negative minutesAgo puts the login into the future, which is what a clock set back
        // looks like to the game.
        data.lastLoginTime = Extensions::ToUnixMinutes(LocalClock::Now()) - minutesAgo;
        data.legitReload = afterALevel;
        WriteSave(data);
        Boot();
        window = ui->GetWindow<OfflineIncomeWindow>();
        // A fatal assertion needs a function that returns void, so the window is handed over
        // through the member and not as a result.
        ASSERT_NE(window, nullptr);
    }
    bool WindowOpen() const { return window->node().activeSelf(); }

    // Belongs to the interface of the latest Boot, so it has to be fetched again after each one.
    OfflineIncomeWindow* window = nullptr;
};

struct RewardCase {
    const char* name;
    std::int64_t minutesAway; // negative: the clock was set back
    int reward;
};

void PrintTo(const RewardCase& c, std::ostream* out) {
    *out << c.name;
}

class OfflineRewardTest : public OfflineIncomeTest, public ::testing::WithParamInterface<RewardCase> {};

// minMinutes 10, maxMinutes 480, rewardPerMinute 2.
TEST_P(OfflineRewardTest, PaysPerMinuteAboveTheMinimumUpToTheMaximum) {
    Boot();
    PterodactylManager* flyers = game->_pterodactylManager.Get();
    ASSERT_NE(flyers, nullptr);
    // Set here so that the table holds whatever limits the scene came with.
    flyers->minMinutes = 10;
    flyers->maxMinutes = 480;
    flyers->rewardPerMinute = 2;
    // Stamping the login first and then moving the clock makes the time away exactly minutesAway.
    PlayerDataManager::Login();
    const std::int64_t logged = PlayerDataManager::SaveFile().lastLoginTime;
    LocalClock::Advance(GetParam().minutesAway * MinuteTicks);

    Console::Capture console;
    EXPECT_EQ(flyers->CalculateReward(), GetParam().reward);
    const std::int64_t now = Extensions::ToUnixMinutes(LocalClock::Now());
    EXPECT_TRUE(console.Contains("Now : " + std::to_string(now) + "; Logged : " + std::to_string(logged)));
    // The time away is logged only when it is positive. Five minutes are logged although they pay
    // nothing.
    EXPECT_EQ(console.Contains("Offline time : " + std::to_string(GetParam().minutesAway)),
              GetParam().minutesAway > 0);
}

// Once the minimum is passed, the whole time is paid and not just the part above it: 11 minutes
// give 22, not 2. Exactly 10 still gives 0, and 2000 minutes are cut to 480, which gives 960.
INSTANTIATE_TEST_SUITE_P(
    Minutes, OfflineRewardTest,
    ::testing::Values(RewardCase{"FiveMinutes", 5, 0}, RewardCase{"ExactlyTheMinimum", 10, 0},
                      RewardCase{"OneAboveTheMinimum", 11, 22}, RewardCase{"ExactlyTheMaximum", 480, 960},
                      RewardCase{"PastTheMaximum", 2000, 960}, RewardCase{"SameMinute", 0, 0},
                      RewardCase{"ClockSetBack", -30, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineIncomeTest, AnAppStartAfterTimeAwayOffersTheAmountAndCollectPaysIt) {
    Console::Capture console;
    BootAway(11);
    EXPECT_TRUE(WindowOpen());
    // The scene's own limits apply here: 11 minutes at 2 coins each.
    EXPECT_EQ(window->income->text, "22");
    // The login time is stamped anew once the time away was measured.
    EXPECT_EQ(PlayerDataManager::SaveFile().lastLoginTime, Extensions::ToUnixMinutes(LocalClock::Now()));
    EXPECT_TRUE(console.Contains("Offline time : 11"));

    TapOn(*window->collectNormal);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 22);
    EXPECT_EQ(ui->GetScreen<ReadyToPlayScreen>()->coinsText->text, "22");
}

TEST_F(OfflineIncomeTest, TheSecondButtonPaysDouble) {
    Console::Capture console;
    BootAway(100);
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(window->income->text, "200");
    TapOn(*window->collectAd);
    EXPECT_FALSE(WindowOpen());
    // The window shows the plain 100 * 2 = 200, and this button pays twice that.
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 400);
}

TEST_F(OfflineIncomeTest, TheExitClosesTheWindowWithoutPaying) {
    Console::Capture console;
    BootAway(100);
    TapOn(*window->exit);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 0);
}

TEST_F(OfflineIncomeTest, NoWindowWithinTheMinimumOrOnAClockSetBack) {
    // Ten minutes sit exactly on the minimum, which does not pay yet; -60 places the login an hour
    // ahead of the clock.
    for (const std::int64_t minutesAgo : {10, -60}) {
        Console::Capture console;
        BootAway(minutesAgo);
        EXPECT_FALSE(WindowOpen()) << minutesAgo;
        EXPECT_EQ(game->_income, 0) << minutesAgo;
        EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 0);
    }
}

// A reload mark left on disk by a run killed (or quit) on an end screen: the next start is
// an app start all the same, which measures the time away and stamps the login.
TEST_F(OfflineIncomeTest, AReloadMarkLeftOnDiskDoesNotHideTheTimeAway) {
    Console::Capture console;
    BootAway(300, true);
    EXPECT_TRUE(WindowOpen());
    // All 300 minutes are paid at 2 coins although the record carried the mark, which the start
    // then clears.
    EXPECT_EQ(game->_income, 600);
    EXPECT_FALSE(PlayerDataManager::SaveFile().legitReload);
    EXPECT_EQ(PlayerDataManager::SaveFile().lastLoginTime, Extensions::ToUnixMinutes(LocalClock::Now()));
}

TEST_F(OfflineIncomeTest, AStampAtTheBottomOfItsRangePaysTheMostMinutes) {
    Console::Capture console;
    PlayerData data(0, 0);
    // Subtracting this stamp from the present in signed arithmetic would overflow, so the extreme
    // tests how the time away is computed.
    data.lastLoginTime = std::numeric_limits<std::int64_t>::min();
    WriteSave(data);
    Boot();
    window = ui->GetWindow<OfflineIncomeWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(WindowOpen());
    // 480 minutes at 2 coins, the most that is paid.
    EXPECT_EQ(window->income->text, "960");
    // Unsigned subtraction wraps and gives the true distance: a present of 1 would yield
    // 9223372036854775809, more than a signed 64-bit value holds.
    const std::uint64_t away = static_cast<std::uint64_t>(Extensions::ToUnixMinutes(LocalClock::Now())) -
                               static_cast<std::uint64_t>(data.lastLoginTime);
    EXPECT_TRUE(console.Contains("Offline time : " + std::to_string(away)));
}

TEST_F(OfflineIncomeTest, CollectingNothingWritesNothing) {
    Boot();
    window = ui->GetWindow<OfflineIncomeWindow>();
    ASSERT_EQ(game->_income, 0);
    // Opened by hand, because a boot with no income leaves the window closed.
    ui->LightUpWindow<OfflineIncomeWindow>();
    // With the file gone, any write made by the button would bring it back and be noticed.
    ASSERT_TRUE(Storage::Remove("save.json"));
    TapOn(*window->collectAd);
    EXPECT_FALSE(WindowOpen());
    EXPECT_FALSE(Storage::Exists("save.json"));
}

TEST_F(OfflineIncomeTest, ShowingTheWindowShowsBothCollectButtons) {
    Boot();
    window = ui->GetWindow<OfflineIncomeWindow>();
    // Both buttons are hidden first, so finding them active can only be the work of showing the
    // window.
    window->collectNormal->node().SetActive(false);
    window->collectAd->node().SetActive(false);
    ui->LightUpWindow<OfflineIncomeWindow>();
    EXPECT_TRUE(window->collectNormal->node().activeSelf());
    EXPECT_TRUE(window->collectAd->node().activeSelf());
}

} // namespace
