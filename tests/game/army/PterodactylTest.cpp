/*
 * Sends flyers across the booted game scene and checks how they move, how they leave and what a
 * press on one pays. Tests send a flyer by hand, let scene seconds pass, then press the pixel
 * where its node is drawn; the last one waits for the manager to send its own. Payment shows in a
 * counter raised by the callback, or in the saved coins. Ref handles are kept across a removal
 * because they then test false, while a raw pointer would dangle.
 */
#include "game/army/Pterodactyl.h"
#include "game/army/LobbySceneFixture.h"
#include "game/flow/PterodactylManager.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace Fenwold;
using Fenwold::Testing::LobbySceneFixture;

namespace {

class PterodactylTest : public LobbySceneFixture {
protected:
    // Boot has to come first: the manager is read through the game object that Boot checks.
    void SetUp() override {
        LobbySceneFixture::SetUp();
        Boot();
        flyers = game->_pterodactylManager.Get();
        ASSERT_NE(flyers, nullptr);
    }
    // A flyer sent with a callback that counts its calls.
    Pterodactyl* Send() {
        return flyers->SpawnPterodactyl([this] { ++paid; });
    }
    // The pixel is worked out before the press, because the press may remove the flyer and leave
    // the reference dangling for the release.
    void PressOn(const Pterodactyl& flyer) {
        const glm::vec2 pixel = PixelOf(flyer.node().position());
        Press(pixel);
        Release(pixel);
    }

    PterodactylManager* flyers = nullptr;
    int paid = 0;
};

TEST_F(PterodactylTest, AFlyerLeavesTheStartFacingTheEndAndMovesAFixedStepAtATime) {
    Pterodactyl* flyer = Send();
    ASSERT_NE(flyer, nullptr);
    const glm::vec3 start = flyers->_startPoint->position();
    const glm::vec3 end = flyers->_endPoint->position();
    EXPECT_EQ(flyer->node().position(), start);
    EXPECT_NEAR(glm::dot(flyer->node().forward(), glm::normalize(end - start)), 1.0f, 1e-4f);

    // Fixed steps of 0.02 s, 0.05 units each, whatever the frame length.
    Seconds(1.0);
    const float travelled = glm::length(flyer->node().position() - start);
    // Fixed time divided by the step length gives the number of steps run, so 50 steps should
    // cover 2.5 units. The tolerance is just over one step, so the count may be off by one.
    EXPECT_NEAR(travelled, 0.05f * std::round(Time::fixedTime() / Time::fixedDeltaTime()), 0.051f);
}

TEST_F(PterodactylTest, AFlyerNobodyTapsLeavesAtTheEndUnpaid) {
    const Ref<Pterodactyl> flyer(Send());
    const float distance = glm::length(flyers->_endPoint->position() - flyers->_startPoint->position());
    // Speed is 0.05 units per fixed step, or 2.5 units a second with 0.02 s steps. A 10 unit path
    // thus takes 4 s, and the extra half second lets the flyer arrive and be removed.
    Seconds(distance / (0.05f / Time::fixedDeltaTime()) + 0.5);
    EXPECT_FALSE(flyer);
    EXPECT_EQ(flyers->CurrentFlyer(), nullptr);
    EXPECT_EQ(paid, 0);
}

TEST_F(PterodactylTest, APressOnTheFlyerPaysOnceAndRemovesIt) {
    Seconds(3.0); // well inside the view
    const Ref<Pterodactyl> flyer(Send());
    Seconds(3.0);
    ASSERT_TRUE(flyer);
    const glm::vec2 pixel = PixelOf(flyer->node().position());
    PressOn(*flyer);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(flyer);
    // The same spot again finds nothing.
    Press(pixel);
    Release(pixel);
    EXPECT_EQ(paid, 1);
}

TEST_F(PterodactylTest, AFlyerWithoutACallbackIsRemovedAndPaysNothing) {
    const Ref<Pterodactyl> flyer(flyers->SpawnPterodactyl(nullptr));
    Seconds(3.0);
    ASSERT_TRUE(flyer);
    PressOn(*flyer);
    EXPECT_FALSE(flyer);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 0);
}

TEST_F(PterodactylTest, ThePressTapsTheFlyerInAnyStateAndWhileACreatureIsCarried) {
    // A creature carried from a cell away from the flyer's path.
    Press(PixelOfCell(0));
    ASSERT_NE(input->PickedUpCreature(), nullptr);
    const Ref<Pterodactyl> flyer(Send());
    Seconds(3.0);
    ASSERT_TRUE(flyer);
    const glm::vec2 pixel = PixelOf(flyer->node().position());
    // Another press before the carry's release (the pointer comes down on the flyer).
    Press(pixel);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(flyer);
    EXPECT_NE(input->PickedUpCreature(), nullptr) << "the carry goes on";

    Release(PixelOfCell(0));
    GameManager::State = GameState::Move;
    const Ref<Pterodactyl> second(Send());
    Seconds(3.0);
    ASSERT_TRUE(second);
    PressOn(*second);
    EXPECT_EQ(paid, 2);
}

TEST_F(PterodactylTest, FlyersComeNowAndThenInTheLobbyAndPayAShareOfTheWinIncome) {
    ASSERT_EQ(flyers->CurrentFlyer(), nullptr);
    Seconds(flyers->_firstFlightDelay + 0.1);
    Pterodactyl* flyer = flyers->CurrentFlyer();
    ASSERT_NE(flyer, nullptr);
    // One at a time: the next try finds this one still flying.
    Seconds(2.0);
    EXPECT_EQ(flyers->CurrentFlyer(), flyer);
    PressOn(*flyer);
    // The share is cut to whole coins but never below 1: an income of 50 at a share of 0.25 gives
    // 12, and an income of 2 gives 1.
    const int reward = std::max(1, static_cast<int>(GameManager::winIncome * flyers->_rewardShare));
    EXPECT_EQ(flyers->FlyerReward(), reward);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, reward);
    EXPECT_EQ(ui->GetScreen<ReadyToPlayScreen>()->coinsText->text, std::to_string(reward));

    // Outside the lobby none is sent.
    GameManager::State = GameState::Move;
    // Waiting longer than a whole interval makes sure a flight would have come due in this state.
    Seconds(flyers->_flightInterval + 0.5);
    EXPECT_EQ(flyers->CurrentFlyer(), nullptr);
    GameManager::State = GameState::READY_TO_PLAY;
    Seconds(flyers->_flightInterval + 0.5);
    EXPECT_NE(flyers->CurrentFlyer(), nullptr);
}

} // namespace
