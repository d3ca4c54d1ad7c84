#include "game/ui/UnlockedCardWindow.h"
#include "game/army/CreatureManager.h"
#include "game/ui/CreatureInfo.h"
#include "game/ui/InterfaceSceneFixture.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Fenwold;
using Fenwold::Testing::InterfaceSceneFixture;

namespace {

class UnlockedCardWindowTest : public InterfaceSceneFixture {
protected:
    void SetUp() override {
        InterfaceSceneFixture::SetUp();
        Boot();
        window = ui->GetWindow<UnlockedCardWindow>();
        lobby = ui->GetScreen<ReadyToPlayScreen>();
        ASSERT_TRUE(window && lobby && window->creatureCard && window->Group() && window->_endPos);
        card = window->creatureCard.Get();
        rect = card->node().GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);
        kind = config->creatures.meleeCreaturesVisuals[1];
    }
    bool Open() const { return window->node().activeSelf(); }
    // Runs frames until `done` holds (at most `seconds`); the seconds it took.
    template <class Done> double Until(Done done, double seconds) {
        const double start = Time::time();
        while (!done() && Time::time() - start < seconds) {
            Frames(1);
        }
        return Time::time() - start;
    }

    UnlockedCardWindow* window = nullptr;
    ReadyToPlayScreen* lobby = nullptr;
    CreatureInfo* card = nullptr;
    RectTransform* rect = nullptr;
    const CreatureData* kind = nullptr;
};

TEST_F(UnlockedCardWindowTest, TheNewKindFadesInLargeThenShrinksAndFliesToTheCreaturesButton) {
    // What a first merge into the kind does: the record reaches it, the callback is raised.
    PlayerDataManager::OnUpgradeMellee(kind->tier);
    container->Creatures()->OnUnlockCallback(kind);
    Seconds(0.9);
    EXPECT_FALSE(Open()) << "one second passes first";
    EXPECT_LT(Until([&] { return Open(); }, 0.3), 0.3);

    EXPECT_EQ(card->Data(), kind);
    EXPECT_TRUE(card->Reached()) << "the merge reached the kind before it is shown";
    EXPECT_EQ(card->node().localScale(), glm::vec3(2.0f));
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(window->Group()->alpha, 0.0f);

    // Opacity in four steps of 0.3, a tenth of a second apart.
    std::vector<float> steps;
    const double fading = Until(
        [&] {
            const float alpha = window->Group()->alpha;
            if (steps.empty() || steps.back() != alpha) {
                steps.push_back(alpha);
            }
            return alpha >= 1.0f;
        },
        1.0);
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_NEAR(steps[1], 0.3f, 1e-5f);
    EXPECT_NEAR(steps[2], 0.6f, 1e-5f);
    EXPECT_NEAR(steps[3], 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(steps[4], 1.0f);
    EXPECT_NEAR(fading, 0.4, 0.02);
    Frames(1);
    EXPECT_TRUE(window->_ray->activeSelf());
    EXPECT_TRUE(window->panel->activeSelf());
    EXPECT_TRUE(window->particles->activeSelf());

    // Four seconds of show, then the shrink, four scale units a second down to 0.5.
    const double shown = Until([&] { return !window->_ray->activeSelf(); }, 5.0);
    EXPECT_NEAR(shown, 4.0, 0.05);
    EXPECT_FALSE(window->particles->activeSelf());
    // The last step dips below 0.5; the next frame sets the end scale, z back to 1.
    const double shrinking = Until([&] { return card->node().localScale().z == 1.0f; }, 2.0);
    EXPECT_NEAR(shrinking, 0.375, 0.04);
    EXPECT_EQ(card->node().localScale(), glm::vec3(0.5f, 0.5f, 1.0f));

    // The flight slows as it nears the end and stops within 15 units, without a snap.
    Until([&] { return !Open(); }, 3.0);
    EXPECT_FALSE(Open());
    const float left = glm::distance(rect->anchoredPosition, window->_endPos->anchoredPosition);
    EXPECT_LE(left, UnlockedCardWindow::ArrivedWithin);
    EXPECT_GT(left, 0.0f);
    EXPECT_TRUE(ui->OpenWindows().empty());
    EXPECT_EQ(lobby->showCreaturesIcon->sprite, lobby->_new);

    // The new-card icon stays until the catalogue is opened.
    Seconds(2.0);
    EXPECT_EQ(lobby->showCreaturesIcon->sprite, lobby->_new);
    TapOn(*lobby->showCreatures);
    EXPECT_EQ(lobby->showCreaturesIcon->sprite, lobby->_normal);
}

TEST_F(UnlockedCardWindowTest, EachPresentationStartsTheCardAfresh) {
    container->Creatures()->OnUnlockCallback(kind);
    Seconds(8.0);
    ASSERT_FALSE(Open());
    ASSERT_EQ(card->node().localScale().x, 0.5f);
    const CreatureData* next = config->creatures.meleeCreaturesVisuals[2];
    container->Creatures()->OnUnlockCallback(next);
    Seconds(1.05);
    ASSERT_TRUE(Open());
    EXPECT_EQ(card->Data(), next);
    EXPECT_EQ(card->node().localScale(), glm::vec3(2.0f));
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0.0f));
    EXPECT_FALSE(window->panel->activeSelf()) << "the backdrop comes with the show, not before";
}

TEST_F(UnlockedCardWindowTest, ATapClosesTheCardOnceItHasBeenSeenAMoment) {
    ASSERT_TRUE(window->continueBtn);
    container->Creatures()->OnUnlockCallback(kind);
    Until([&] { return Open() && window->Group()->alpha >= 1.0f; }, 2.0);
    Frames(1);
    EXPECT_FALSE(window->continueBtn->node().activeSelf()) << "not in the moment it appears";
    const double offered = Until([&] { return window->continueBtn->node().activeInHierarchy(); }, 2.0);
    EXPECT_NEAR(offered, UnlockedCardWindow::MinimumShown, 0.05);

    TapOn(*window->continueBtn);
    Frames(2);
    EXPECT_FALSE(Open()) << "the tap closes it at once, without the shrink and the flight";
    EXPECT_TRUE(ui->OpenWindows().empty());
    EXPECT_EQ(lobby->showCreaturesIcon->sprite, lobby->_new) << "the catalogue still signals the new card";
    Seconds(6.0);
    EXPECT_FALSE(Open());
}

// Play leaves the lobby at any moment of the presentation: the card is gone with it and
// never comes back over the arena.
class UnlockedCardPlayTest : public UnlockedCardWindowTest, public ::testing::WithParamInterface<double> {};

TEST_P(UnlockedCardPlayTest, PlayClosesTheCardAndItNeverShowsOverTheArena) {
    container->Creatures()->OnUnlockCallback(kind);
    Seconds(GetParam());
    ASSERT_TRUE(lobby->tapToPlay);
    TapOn(*lobby->tapToPlay);
    Frames(1);
    if (lobby->node().activeSelf()) {
        // The card covered the button: that tap closed it, the next one plays.
        EXPECT_FALSE(Open()) << "a tap on the card closes it";
        TapOn(*lobby->tapToPlay);
        Frames(1);
    }
    ASSERT_FALSE(lobby->node().activeSelf()) << "the play button left the lobby";
    for (int frame = 0; frame < 8 * 60; ++frame) {
        Frames(1);
        ASSERT_FALSE(Open()) << "shown over the arena " << frame << " frames after Play";
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, UnlockedCardPlayTest, ::testing::Values(0.5, 1.2, 2.5, 5.5),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "at_" + std::to_string(static_cast<int>(info.param * 10)) + "_tenths";
                         });

} // namespace
