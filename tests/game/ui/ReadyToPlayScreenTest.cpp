/*
 * Checks the lobby screen on a bare scene: the pulsing play button, the upgrade group, the one-tap
 * rotate button, the coin label and the creatures icon. The fixture wires a hidden
 * ReadyToPlayScreen to child nodes, and the tests then switch its node on and off through Show and
 * Hide, which starts and stops the pulse and reapplies the upgrade group. Timed checks run the
 * frame loop after showing and read the scale back from the play button's node.
 */
#include "game/ui/ReadyToPlayScreen.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/UiSceneFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Fenwold;
using Fenwold::Testing::UiSceneFixture;

namespace {

class ReadyToPlayScreenTest : public UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        Node& node = root->AddChild("Lobby");
        // The node is switched off before the screen is added, so the fields below are filled in
        // before the first Show activates it.
        node.SetActive(false);
        lobby = &node.AddComponent<ReadyToPlayScreen>();
        Node& play = node.AddChild("Play");
        playRect = &play.AddComponent<RectTransform>();
        lobby->tapToPlay = &play.AddComponent<Button>();
        lobby->_cortageBtns = &node.AddChild("Upgrades");
        lobby->rotatePlaceBtn = &node.AddChild("RotatePlace").AddComponent<Button>();
        lobby->showCreaturesIcon = &node.AddChild("Icon").AddComponent<Image>();
        lobby->coinsText = &node.AddChild("Coins").AddComponent<Text>();
        lobby->_normal = "UI/Creatures";
        lobby->_new = "UI/CreaturesNew";
    }
    void Show() { lobby->node().SetActive(true); }
    void Hide() { lobby->node().SetActive(false); }
    glm::vec3 PlayScale() const { return lobby->tapToPlay->node().localScale(); }

    ReadyToPlayScreen* lobby = nullptr;
    RectTransform* playRect = nullptr;
};

TEST_F(ReadyToPlayScreenTest, ThePlayButtonPulsesFrameByFrameWhileShown) {
    // The odd starting scale, with z at 3, shows that the pulse begins from exactly (1, 1, 1) and
    // not from what the node had before.
    lobby->tapToPlay->node().SetLocalScale({0.5f, 0.5f, 3.0f});
    Show();
    EXPECT_EQ(PlayScale(), glm::vec3(1.0f));
    std::vector<glm::vec3> scales;
    // One cycle is about 100 + 30 + 100 + 30 = 260 frames, so 600 samples leave room for the
    // restart check at the end.
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        scales.push_back(PlayScale());
    }
    // Rise: about 100 frames of 0.001, then 0.5 s (30 frames) held at 1.1, then the fall.
    int rise = 0;
    // The 1e-6 margin ends the rise at the first frame that reaches 1.1 within float error. Entry
    // 0 is the scale after one frame, so it expects 1.001, and entry 49 expects 1.05.
    while (scales[rise].x < 1.1f - 1e-6f) {
        EXPECT_NEAR(scales[rise].x, 1.0f + 0.001f * float(rise + 1), 1e-4f) << "frame " << rise;
        EXPECT_EQ(scales[rise].x, scales[rise].y);
        EXPECT_EQ(scales[rise].z, 1.0f);
        ++rise;
    }
    EXPECT_NEAR(rise, 100, 1);
    int top = 0;
    // Compared exactly: the hold has to sit on 1.1 itself, not on a sum of steps that comes close
    // to it.
    while (scales[rise + top] == glm::vec3(1.1f, 1.1f, 1.0f)) {
        ++top;
    }
    EXPECT_NEAR(top, 30, 1);
    int fall = 0;
    while (scales[rise + top + fall].x > 1.0f) {
        EXPECT_LT(scales[rise + top + fall].x, 1.1f);
        ++fall;
    }
    EXPECT_NEAR(fall, 100, 1);
    int bottom = 0;
    while (scales[rise + top + fall + bottom] == glm::vec3(1.0f)) {
        ++bottom;
    }
    EXPECT_NEAR(bottom, 30, 1);
    // And again from the start.
    EXPECT_NEAR(scales[rise + top + fall + bottom].x, 1.001f, 1e-5f);
}

TEST_F(ReadyToPlayScreenTest, HidingStopsThePulseAndShowingStartsItAfresh) {
    Show();
    EXPECT_EQ(lobby->tapToPlayBtn(), playRect);
    Frames(40);
    const glm::vec3 frozen = PlayScale();
    // Forty frames of 0.001 give about 1.04, so the pulse is known to be under way before the
    // hide.
    ASSERT_GT(frozen.x, 1.03f);
    Hide();
    Frames(40);
    EXPECT_EQ(PlayScale(), frozen);
    Show();
    EXPECT_EQ(PlayScale(), glm::vec3(1.0f));
    Frames(10);
    EXPECT_NEAR(PlayScale().x, 1.01f, 2e-3f);
    // Shown again while shown (a second light-up after a hide): still one pulse, not two.
    Hide();
    Show();
    Frames(10);
    EXPECT_NEAR(PlayScale().x, 1.01f, 2e-3f);
}

TEST_F(ReadyToPlayScreenTest, ArmyPlaceDecidesTheUpgradeGroupEachTimeTheScreenIsShown) {
    lobby->armyPlace = false;
    Show();
    EXPECT_FALSE(lobby->_cortageBtns->activeSelf());
    // The direct call lasts only for the current showing: armyPlace is still false, so the next
    // Show hides the group again.
    lobby->ShowArmyItems(true);
    EXPECT_TRUE(lobby->_cortageBtns->activeSelf());
    Hide();
    Show();
    EXPECT_FALSE(lobby->_cortageBtns->activeSelf());
    lobby->armyPlace = true;
    Hide();
    Show();
    EXPECT_TRUE(lobby->_cortageBtns->activeSelf());
}

TEST_F(ReadyToPlayScreenTest, RotatePlaceAnswersOneTapPerSceneLoad) {
    int taps = 0;
    lobby->rotatePlaceBtn->onClick.Add([&] { ++taps; });
    Show();
    Frames(1); // the screen starts
    Hide();
    Show();
    Frames(1);
    // The first click succeeds and disables the button, so the second is refused and the
    // listener's count stays at 1.
    EXPECT_TRUE(lobby->rotatePlaceBtn->Click());
    EXPECT_FALSE(lobby->rotatePlaceBtn->enabled());
    EXPECT_FALSE(lobby->rotatePlaceBtn->Click());
    EXPECT_EQ(taps, 1);
}

TEST_F(ReadyToPlayScreenTest, CoinsAndTheCreaturesIconFollowTheRecord) {
    Show();
    // 12500 is 12.5 thousand, a tie that the short form settles on the even 12.
    PlayerDataManager::AddCoins(12500);
    lobby->UpdateCoinsCount();
    EXPECT_EQ(lobby->coinsText->text, "12K");
    lobby->ToggleUnlockTo(true);
    EXPECT_EQ(lobby->showCreaturesIcon->sprite, "UI/CreaturesNew");
    lobby->ToggleUnlockTo(false);
    EXPECT_EQ(lobby->showCreaturesIcon->sprite, "UI/Creatures");
}

} // namespace
