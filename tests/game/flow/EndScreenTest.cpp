// The end of a level on the real game scene and the shipped interface: the victory panel's
// sequence, the roulette and penalty panels, the defeat screen, and the buttons that pay
// and reload, tapped where a player taps them.
#include "game/arena/LevelStatistics.h"
#include "game/data/Extensions.h"
#include "game/ui/InterfaceSceneFixture.h"
#include "game/ui/LoseScreen.h"
#include "game/ui/OfflineIncomeWindow.h"
#include "game/ui/PenaltiUI.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/Roulette.h"
#include "game/ui/UIPaths.h"
#include "game/ui/VictoryUI.h"
#include "game/ui/WinScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/support/CaseNames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

class EndScreenTest : public InterfaceSceneFixture {
protected:
    // From the lobby to the victory screen, with or without enough captives freed; `freed`
    // more captives are counted on top.
    void WinLevel(bool enough, int freed = 0) {
        Boot();
        game->StartGame();
        LevelStatistics* statistics = container->LevelStatistics();
        if (enough) {
            statistics->AddSlavesFreedom(statistics->SlavesMinimumToSave());
        }
        statistics->AddSlavesFreedom(freed);
        coinsBeforeTheEnd = Coins();
        game->CheckWinOrLoseGameCondition(GameResult::Win);
        Seconds(0.6);
        ASSERT_EQ(Screen(), "WinScreen");
        win = ui->GetScreen<WinScreen>();
        ASSERT_NE(win, nullptr);
        victory = win->victoryUI.Get();
        ASSERT_NE(victory, nullptr);
    }
    void LoseLevel() {
        Boot();
        game->StartGame();
        game->StartFightCortege();
        coinsBeforeTheEnd = Coins();
        game->CheckWinOrLoseGameCondition(GameResult::Lose);
        Seconds(0.6);
        ASSERT_EQ(Screen(), "LoseScreen");
        lose = ui->GetScreen<LoseScreen>();
        ASSERT_NE(lose, nullptr);
    }
    // Past the victory panel's sequence, then its continue.
    void Continue() {
        Seconds(4.6);
        ASSERT_TRUE(victory->continueBtn->node().activeInHierarchy());
        TapOn(*victory->continueBtn);
    }
    std::vector<std::string> Buttons() const { return UIPaths::ReachableButtons(*ui, *interface); }
    Button& ButtonAt(const std::string& path) const {
        UIPaths::Found found = UIPaths::ResolveButton(*ui, path);
        EXPECT_TRUE(found) << found.error;
        return *static_cast<Button*>(found.object);
    }
    static int Coins() { return PlayerDataManager::SaveFile().coinsCount; }
    // After a reload: the new scene's managers.
    void FindTheNewScene() {
        container = scene->FindObjectOfType<ManagerContainer>();
        ASSERT_NE(container, nullptr);
        game = container->GameManager();
        ui = container->UI();
    }
    static bool Shown(const Node* node) { return node && node->activeInHierarchy(); }

    WinScreen* win = nullptr;
    VictoryUI* victory = nullptr;
    LoseScreen* lose = nullptr;
    int coinsBeforeTheEnd = 0;
};

TEST_F(EndScreenTest, TheVictoryPanelCountsUpFillsTheStarsAndOnlyThenOffersContinue) {
    WinLevel(true, 1);
    const LevelStatistics& statistics = *container->LevelStatistics();
    // Copied by value before the counters run, because a win short of captives recolours this text
    // and the original colour could not be read back later.
    const glm::vec4 authored = victory->midText->color;
    EXPECT_TRUE(Shown(&victory->node()));
    EXPECT_FALSE(Shown(win->rouleteUI.Get()));
    EXPECT_FALSE(Shown(&win->roulette->node()));
    EXPECT_FALSE(Shown(&win->nextBtn->node()));
    EXPECT_FALSE(Shown(&win->PenaltyUI()->node()));
    EXPECT_EQ(victory->topText->text, "0");
    EXPECT_TRUE(Buttons().empty()) << "nothing to tap while the counters run";

    // Continue comes 4.5 s after the panel opened, never before.
    Seconds(4.3);
    // Hidden 4.3 s after WinLevel returns and shown at 4.6 s: the two waits close in on the moment
    // from both sides.
    EXPECT_FALSE(Shown(&victory->continueBtn->node()));
    Seconds(0.3);
    EXPECT_EQ(Buttons(), std::vector<std::string>{"WinScreen.victoryUI.continueBtn"});
    EXPECT_EQ(victory->topText->text, std::to_string(statistics.EnemiesKilled()));
    EXPECT_EQ(victory->midText->text, std::to_string(statistics.SlavesFreedom()));
    EXPECT_EQ(victory->bottomText->text, std::to_string(statistics.TowersDestroyed()));
    EXPECT_EQ(victory->coinsValueText->text, std::to_string(GameManager::winIncome));
    EXPECT_EQ(victory->midText->color, authored) << "enough captives: the counter keeps its colour";
    // The stars as the completion gives them (the last fill has ended by now).
    float percent = statistics.GetPercentComplete();
    // A completion of zero could match stars that were never filled, so the comparison below needs
    // a positive one.
    ASSERT_GT(percent, 0.0f);
    ASSERT_EQ(victory->starsImages.size(), 3u);
    for (const Ref<Image>& star : victory->starsImages) {
        EXPECT_NEAR(star->fillAmount(), VictoryUI::TakeStarFill(percent), 1e-5f);
    }
}

TEST_F(EndScreenTest, AWinBelowTheMinimumColoursTheCaptivesRedAndContinueShowsThePenaltyNotTheRoulette) {
    WinLevel(false);
    Seconds(0.1);
    EXPECT_EQ(victory->midText->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    Seconds(5.0);
    EXPECT_EQ(victory->coinsValueText->text, "0") << "too few freed: no reward is counted up";
    Continue();
    EXPECT_FALSE(Shown(&victory->node()));
    EXPECT_TRUE(Shown(win->rouleteUI.Get()));
    EXPECT_TRUE(Shown(&win->PenaltyUI()->node()));
    EXPECT_FALSE(Shown(&win->roulette->node()));
    EXPECT_FALSE(Shown(win->earnedGroup.Get()));
    EXPECT_FALSE(win->roulette->IsRotating());
    // It says why and that nothing is paid, and shows no coin and no price: moving on is free.
    std::string said;
    bool coin = false;
    for (const Node* n : {&win->PenaltyUI()->node()}) {
        std::vector<const Node*> open{n};
        while (!open.empty()) {
            const Node* at = open.back();
            open.pop_back();
            if (!at->activeInHierarchy()) {
                continue;
            }
            if (const Text* text = at->GetComponent<Text>()) {
                said += text->text + "\n";
            }
            if (const Image* image = at->GetComponent<Image>(); image && image->sprite == "UI/Coin") {
                coin = true;
            }
            for (const auto& child : at->children()) {
                open.push_back(child.get());
            }
        }
    }
    EXPECT_NE(said.find("NOT ENOUGH CAPTIVES"), std::string::npos) << said;
    EXPECT_NE(said.find("NO REWARD"), std::string::npos) << said;
    EXPECT_FALSE(coin);
    EXPECT_EQ(said.find(std::to_string(game->GetPrice(PlayerDataManager::SaveFile().armyLevel))),
              std::string::npos)
        << said;
    Seconds(3.0);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"WinScreen._penaltyUI._paybackBtn",
                                                   "WinScreen._penaltyUI._resetLevelBtn"}));
    EXPECT_TRUE(PlayerDataManager::SaveFile().tutorialPassed) << "continue passes the tutorial";
}

// Payback counts the level as won without taking coins; reset plays it again unchanged.
TEST_F(EndScreenTest, PaybackCountsTheLevelAsWonAndResetReplaysItBothWithoutCoins) {
    for (const bool payback : {true, false}) {
        SCOPED_TRACE(payback ? "payback" : "reset");
        WinLevel(false);
        // Taken after the win but before any button. A win below the minimum leaves the win count
        // alone, so the extra win seen later under payback comes from that button.
        const PlayerData before = PlayerDataManager::SaveFile();
        Continue();
        const std::uint64_t reloads = scene->reloadCount();
        TapOn(ButtonAt(payback ? "WinScreen._penaltyUI._paybackBtn" : "WinScreen._penaltyUI._resetLevelBtn"));
        EXPECT_EQ(scene->reloadCount(), reloads + 1);
        Frames(1);
        FindTheNewScene();
        EXPECT_EQ(Screen(), "ReadyToPlayScreen");
        const PlayerData after = PlayerDataManager::SaveFile();
        EXPECT_EQ(after.coinsCount, before.coinsCount);
        EXPECT_EQ(after.winCount, before.winCount + (payback ? 1 : 0));
        EXPECT_EQ(after.fakeLevelNumber, before.fakeLevelNumber + (payback ? 1 : 0));
        EXPECT_EQ(ui->GetScreen<ReadyToPlayScreen>()->levelNumber->text,
                  "LEVEL " + std::to_string(after.fakeLevelNumber));
        // Closes this round and puts back an empty record, so the reset round starts from the same
        // state as the payback round and not from the level that payback moved on to.
        Shutdown();
        ASSERT_TRUE(Storage::Write("save.json", PlayerData(0, 0).ToJson()));
    }
}

TEST_F(EndScreenTest, ASecondInitializeOfThePenaltyPanelReplacesItsHandlersSoOnePaybackCountsOneWin) {
    WinLevel(false);
    const PlayerData before = PlayerDataManager::SaveFile();
    Continue();
    win->PenaltyUI()->Initialize(5);
    TapOn(ButtonAt("WinScreen._penaltyUI._paybackBtn"));
    EXPECT_EQ(PlayerDataManager::SaveFile().winCount, before.winCount + 1);
    EXPECT_EQ(PlayerDataManager::SaveFile().fakeLevelNumber, before.fakeLevelNumber + 1);
}

// Playing the level again reloads the scene as a level end does, not as an app start that
// would pay the session since the last start as time away.
TEST_F(EndScreenTest, PlayingAgainAnHourIntoTheSessionPaysNoOfflineIncome) {
    WinLevel(false);
    const PlayerData before = PlayerDataManager::SaveFile();
    Continue();
    LocalClock::Pin(*LocalClock::Parse("2026-12-01T11:00"));
    TapOn(ButtonAt("WinScreen._penaltyUI._resetLevelBtn"));
    Frames(1);
    FindTheNewScene();
    EXPECT_EQ(Screen(), "ReadyToPlayScreen");
    // No offline-income window (the tutorial's finger may point at the first merge).
    const OfflineIncomeWindow* offline = ui->GetWindow<OfflineIncomeWindow>();
    ASSERT_NE(offline, nullptr);
    EXPECT_FALSE(offline->node().activeSelf());
    const PlayerData after = PlayerDataManager::SaveFile();
    // Renewed by the durable write of the replay, the player's last moment in the game.
    EXPECT_EQ(after.lastLoginTime, Extensions::ToUnixMinutes(LocalClock::Now()));
    EXPECT_EQ(after.coinsCount, before.coinsCount);
    EXPECT_FALSE(after.legitReload) << "the boot took the mark";
}

TEST_F(EndScreenTest, AWinWithEnoughCaptivesShowsTheTurningRouletteAndTheNextButtonTwoSecondsLater) {
    WinLevel(true);
    Continue();
    EXPECT_TRUE(Shown(win->rouleteUI.Get()));
    EXPECT_TRUE(Shown(win->earnedGroup.Get()));
    EXPECT_TRUE(Shown(&win->roulette->node()));
    EXPECT_FALSE(Shown(&win->PenaltyUI()->node()));
    EXPECT_TRUE(win->roulette->IsRotating());
    EXPECT_EQ(win->roulette->Income(), GameManager::winIncome);
    EXPECT_EQ(win->income->text, std::to_string(GameManager::winIncome));
    // The next button is still hidden at 1.9 s and is shown at 2.1 s, which places its delay
    // around two seconds after continue.
    Seconds(1.9);
    EXPECT_FALSE(Shown(&win->nextBtn->node()));
    Seconds(0.2);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"WinScreen.nextBtn", "WinScreen.roulette.stopBtn",
                                                   "WinScreen.BackToMergeBtn"}));
}

TEST_F(EndScreenTest, TheDefeatScreenTurnsItsRouletteAtOnceWithTheLoseIncome) {
    LoseLevel();
    // Unlike a victory, a defeat has no counting panel before it: the wheel turns and can be
    // stopped as soon as the screen is up, and the next button joins it by 2.1 s.
    EXPECT_TRUE(lose->roulette->IsRotating());
    EXPECT_EQ(lose->roulette->Income(), GameManager::loseIncome);
    EXPECT_EQ(lose->income->text, std::to_string(GameManager::loseIncome));
    EXPECT_EQ(Buttons(), std::vector<std::string>{"LoseScreen.roulette.stopBtn"});
    Seconds(2.1);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"LoseScreen.roulette.stopBtn", "LoseScreen.nextBtn"}));
}

// One way of leaving an end screen: which screen, which button, where the wheel stands and what
// the income is multiplied by.
struct LeaveCase {
    const char* name;
    bool win;
    const char* button;
    // The roulette is stopped with its arrow here; a negative angle leaves it turning.
    float angle;
    // The multiplier the shipped wheel [2, 3, 4, 5] gives there (1 for none).
    int multiplier;
};

// Found by GoogleTest through the argument's type, so a failing case is printed by its name and
// not as raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

class EndScreenLeaveTest : public EndScreenTest, public ::testing::WithParamInterface<LeaveCase> {};

// The level's income is paid with its result, the moment the level ends; the tap that
// leaves the screen pays only what a stopped roulette's multiplier adds, once (a second
// tap in the same frame, a second finger, pays nothing more), and the scene reloads into
// the lobby.
TEST_P(EndScreenLeaveTest, PaysTheIncomeAtTheEndAndTheMultipliersExtraAtTheTapThatLeaves) {
    const LeaveCase& c = GetParam();
    if (c.win) {
        WinLevel(true);
        Continue();
        Seconds(2.1);
    } else {
        LoseLevel();
        Seconds(2.1);
    }
    const int income = c.win ? GameManager::winIncome : GameManager::loseIncome;
    ASSERT_GT(income, 0);
    const int atEnd = Coins();
    EXPECT_EQ(atEnd, coinsBeforeTheEnd + income) << "the income is paid with the level's result";
    Seconds(3.0);
    EXPECT_EQ(Coins(), atEnd) << "nothing more is paid while the screen waits";

    Roulette* roulette = c.win ? win->roulette.Get() : lose->roulette.Get();
    if (c.angle >= 0.0f) {
        roulette->SetAngle(c.angle);
    }
    Button& button = ButtonAt(c.button);
    interface->ApplyLayouts();
    const glm::vec2 at = RectTransform::CanvasOf(button.node())
                             ->CanvasToScreen(RectTransform::CanvasRectOf(button.node()).center());
    const std::uint64_t reloads = scene->reloadCount();
    interface->Tap(at);
    interface->Tap(at);
    Frames(1);
    const int paid = coinsBeforeTheEnd + c.multiplier * income;
    EXPECT_EQ(Coins(), paid);
    EXPECT_EQ(GameManager::reward, c.multiplier * income);
    if (std::string_view(c.button).ends_with("stopBtn")) {
        // The stopped wheel stays on screen a moment, at the multiplier it paid, before the
        // lobby; a tap on anything meanwhile pays nothing more.
        EXPECT_EQ(scene->reloadCount(), reloads);
        Seconds(GameManager::RouletteResultSeconds - 0.2);
        EXPECT_EQ(scene->reloadCount(), reloads);
        EXPECT_FALSE(roulette->IsRotating());
        EXPECT_EQ(roulette->GetMultiplier(), c.multiplier);
        interface->Tap(at);
        Frames(1);
        EXPECT_EQ(Coins(), paid);
        Seconds(0.3);
    }
    EXPECT_EQ(scene->reloadCount(), reloads + 1);
    EXPECT_EQ(Coins(), paid);
    // On disk before the new scene booted.
    EXPECT_EQ(nlohmann::json::parse(*Storage::Read("save.json"))["coinsCount"], paid);

    Frames(1);
    FindTheNewScene();
    EXPECT_EQ(Screen(), "ReadyToPlayScreen");
    EXPECT_EQ(GameManager::State, GameState::READY_TO_PLAY);
    EXPECT_EQ(GameManager::rouleteMultiplier, -1) << "the boot forgets the multiplier";
    EXPECT_EQ(ui->GetScreen<ReadyToPlayScreen>()->coinsText->text, Extensions::ToSimplifiedCount(Coins()));
    Seconds(3.0);
    EXPECT_EQ(Coins(), paid);
}

// On the wheel [2, 3, 4, 5], angle 90 gives the second entry, 3, and 200 gives the third, 4. At
// 350 the arrow has passed the last entry and is back at the first, so it pays 2. Cases with a
// negative angle leave by another button and pay the plain income.
INSTANTIATE_TEST_SUITE_P(
    Table, EndScreenLeaveTest,
    ::testing::Values(LeaveCase{"VictoryNextPaysTheBase", true, "WinScreen.nextBtn", -1.0f, 1},
                      LeaveCase{"VictoryStopPaysTheSectorsMultiple", true, "WinScreen.roulette.stopBtn",
                                90.0f, 3},
                      LeaveCase{"VictoryStopNearTheTopWrapsToTheFirstSector", true,
                                "WinScreen.roulette.stopBtn", 350.0f, 2},
                      LeaveCase{"BackToMergePaysTheBase", true, "WinScreen.BackToMergeBtn", -1.0f, 1},
                      LeaveCase{"DefeatNextPaysTheBase", false, "LoseScreen.nextBtn", -1.0f, 1},
                      LeaveCase{"DefeatStopStopsTheWheelAndPaysItsMultiple", false,
                                "LoseScreen.roulette.stopBtn", 200.0f, 4}),
    NameOfCase());

} // namespace
