/*
 * Tests small lobby widgets on a bare interface scene: the vibration switch, the coin counter and
 * the stats group. Each test builds the nodes it needs by hand, wires the widget's fields to them,
 * calls the widget or changes the player's data, and reads the texts and visible nodes.
 */
#include "game/data/PlayerDataManager.h"
#include "game/data/Vibrator.h"
#include "game/ui/CoinsObserver.h"
#include "game/ui/StatsRealGroup.h"
#include "game/ui/Toggle.h"
#include "game/ui/UiSceneFixture.h"
#include "platform/device/Vibration.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace Fenwold;
using Fenwold::Testing::UiSceneFixture;

namespace {

TEST_F(UiSceneFixture, TheVibrationSwitchTurnsVibrationOffAndOnAgain) {
    auto& vibrator = root->AddChild("Vibrator").AddComponent<Vibrator>();
    Node& button = root->AddChild("Vibration");
    auto& toggle = button.AddComponent<Toggle>();
    toggle._onState = &button.AddChild("On");
    toggle._offState = &button.AddChild("Off");
    toggle._offState->SetActive(false);
    ASSERT_TRUE(toggle.currentState());

    toggle.SwitchToggle();
    EXPECT_FALSE(toggle.currentState());
    EXPECT_FALSE(toggle._onState->activeSelf());
    EXPECT_TRUE(toggle._offState->activeSelf());
    EXPECT_FALSE(vibrator.muted());
    // The count is shared by the whole process, so earlier vibrations must be cleared before zero
    // can be expected.
    Vibration::ResetCount();
    Vibrator::Vibrate(0.1f);
    Frames(10);
    EXPECT_EQ(Vibration::Count(), 0);

    toggle.SwitchToggle();
    EXPECT_TRUE(toggle.currentState());
    EXPECT_TRUE(toggle._onState->activeSelf());
    EXPECT_FALSE(toggle._offState->activeSelf());
    Vibrator::Vibrate(0.1f);
    Frames(10);
    EXPECT_GT(Vibration::Count(), 0);
}

TEST_F(UiSceneFixture, ACoinsObserverFollowsCoinGainsOnlyWhileShown) {
    // The event is static and may already have listeners, so the test compares with this number at
    // the end to prove that the destroyed observer has unsubscribed.
    const std::size_t listeners = PlayerDataManager::CoinsAdded.Count();
    Node& node = root->AddChild("Coins");
    auto& observer = node.AddComponent<CoinsObserver>();
    observer.coinsText = &node.AddComponent<Text>();
    observer.coinsText->text = "before";

    node.SetActive(false);
    PlayerDataManager::AddCoins(1500);
    EXPECT_EQ(observer.coinsText->text, "before");
    // Shown again, it writes nothing until the next gain.
    node.SetActive(true);
    EXPECT_EQ(observer.coinsText->text, "before");
    // The text shows the total and not the gain: 1500 + 1000 = 2500, including the coins added
    // while hidden.
    PlayerDataManager::AddCoins(1000);
    EXPECT_EQ(observer.coinsText->text, "2K"); // 2500 coins
    // Spending is not a gain.
    PlayerDataManager::SpendCoins(2000);
    EXPECT_EQ(observer.coinsText->text, "2K");
    scene->Destroy(&node);
    Frames(1);
    EXPECT_EQ(PlayerDataManager::CoinsAdded.Count(), listeners);
}

TEST_F(UiSceneFixture, TheStatsGroupWritesItsFiguresInTheShortForm) {
    Node& node = root->AddChild("Stats");
    auto& stats = node.AddComponent<StatsRealGroup>();
    stats._hpCountTxt = &node.AddChild("Hp").AddComponent<Text>();
    stats._dgCortegeCountTxt = &node.AddChild("Cortege").AddComponent<Text>();
    stats._dgUnitCountTxt = &node.AddChild("Unit").AddComponent<Text>();
    stats.Initialize(1500, 999, 2500000);
    // Halves go to the even neighbour: 1.5 thousand becomes 2K, and 2.5 million becomes 2M, not
    // 3M. Figures below a thousand stay as they are.
    EXPECT_EQ(stats._hpCountTxt->text, "2K");
    EXPECT_EQ(stats._dgCortegeCountTxt->text, "999");
    EXPECT_EQ(stats._dgUnitCountTxt->text, "2M");
}

} // namespace
