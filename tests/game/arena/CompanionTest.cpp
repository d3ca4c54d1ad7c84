// The companion healer on the real game scene and the shipped content and layout: bought in
// the lobby, resumed from the save record, healing on the game's own clocks.
#include "game/arena/CompanionHealer.h"
#include "game/arena/CompanionManager.h"
#include "game/army/CreatureManager.h"
#include "game/creatures/Creature.h"
#include "game/flow/LobbyShop.h"
#include "game/ui/CompanionShop.h"
#include "game/ui/InterfaceSceneFixture.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "platform/anim/Animator.h"
#include "platform/loop/Time.h"
#include "platform/ui/Text.h"
#include "tests/platform/support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

using namespace Fenwold;
using Fenwold::Testing::InterfaceSceneFixture;

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

class CompanionTest : public InterfaceSceneFixture {
protected:
    // A player past the tutorial, with coins and the companion time the record holds.
    void BootWith(int coins, float companionTime = 0.0f) {
        // Order matters here: the record is saved first and booted second, so companionTime is
        // already in place when the boot looks for a companion to resume.
        PlayerData data(0, coins);
        data.tutorialPassed = true;
        data.companionTime = companionTime;
        WriteSave(data);
        Boot();
        companions = container->Companion();
        ASSERT_NE(companions, nullptr);
        ReadyToPlayScreen* lobby = ui->GetScreen<ReadyToPlayScreen>();
        ASSERT_NE(lobby, nullptr);
        shop = lobby->companionShop.Get();
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(shop->buyBtn && shop->timeText && shop->cost);
    }

    // Every companion placed in the scene (not the template).
    std::vector<CompanionHealer*> Placed() const {
        // A destroyed root may still be listed in the scene, so it is skipped. That lets a test
        // count companions straight after a removal or a replacement, without running a frame
        // first.
        std::vector<CompanionHealer*> placed;
        for (const auto& root : scene->roots()) {
            if (!root->IsDestroyed()) {
                for (CompanionHealer* healer : root->GetComponentsInChildren<CompanionHealer>(true)) {
                    placed.push_back(healer);
                }
            }
        }
        return placed;
    }

    // Reads the text as last written to the scene. The manager rewrites it while frames run, so
    // tests step a frame or more after a change before comparing it.
    std::string Label() const { return shop->timeText->text; }
    bool LabelShown() const { return shop->timeText->node().activeSelf(); }
    // Looks at the record held in memory; the stored save.json is read separately in the winning
    // test.
    static float SavedTime() { return PlayerDataManager::SaveFile().companionTime; }

    // Frames until `done`, at most `seconds`; whether it came true.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / FrameSeconds); i < n; ++i) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    CompanionManager* companions = nullptr;
    CompanionShop* shop = nullptr;
};

// --- the countdown and the heals ---------------------------------------------------------

TEST_F(CompanionTest, HealsEveryFiveSecondsThenTurnsBackNearTwentyNineSixAndGoesTwoSecondsLater) {
    BootWith(1000);
    companions->AddCompanion();
    const Ref<CompanionHealer> companion(companions->_companionHealer.Get());
    ASSERT_TRUE(companion && companion->node().inPlay());
    companions->OnStartGame(GameState::ON);
    const double start = Time::time();

    std::vector<double> heals;
    std::optional<double> turnedBack;
    float timeAtTurn = -1.0f;
    int lastHeals = 0;
    while (companion && Time::time() - start < 35.0) {
        Frames(1);
        if (!companion) {
            break;
        }
        if (companion->HealsDone() != lastHeals) {
            lastHeals = companion->HealsDone();
            heals.push_back(Time::time() - start);
        }
        if (!turnedBack && companion->TurnedBack()) {
            turnedBack = Time::time() - start;
            timeAtTurn = companion->PlayTime();
            EXPECT_EQ(SavedTime(), 0.0f) << "the time is used up";
        }
    }
    const double removed = Time::time() - start;
    Frames(2);

    ASSERT_EQ(heals.size(), 5u) << "5, 10, 15, 20 and 25 s; none at 30, after the turn back";
    for (std::size_t i = 0; i < heals.size(); ++i) {
        EXPECT_NEAR(heals[i], 5.0 * double(i + 1), FrameSeconds + 1e-6) << "heal " << i;
    }
    ASSERT_TRUE(turnedBack.has_value());
    EXPECT_NEAR(*turnedBack, 29.6, 2 * FrameSeconds);
    EXPECT_NEAR(timeAtTurn, 0.4f, 1e-3f);
    EXPECT_NEAR(removed, *turnedBack + CompanionHealer::RemovalDelay, 2 * FrameSeconds);
    EXPECT_TRUE(Placed().empty());
    EXPECT_EQ(Label(), "START");
    EXPECT_FALSE(LabelShown()) << "hidden once under a second was left, until the scene reloads";
}

TEST_F(CompanionTest, TheCountdownRunsInRealTimeWhileHealsAndTheFlightFollowGameTime) {
    BootWith(1000);
    companions->AddCompanion();
    const Ref<CompanionHealer> companion(companions->_companionHealer.Get());
    ASSERT_TRUE(companion);
    const glm::vec3 at = companion->node().position();
    // Game time stands still: the countdown goes on, the heal and the flight wait.
    Time::SetTimeScale(0.0f);
    companions->OnStartGame(GameState::ON);
    Frames(600);
    // 600 frames of 1/60 s are 10 s of real time, so 30 s falls to 20 s although game time has not
    // moved.
    EXPECT_NEAR(companion->PlayTime(), 20.0f, 0.01f);
    EXPECT_EQ(companion->HealsDone(), 0);
    EXPECT_EQ(companion->node().position(), at);
    Time::SetTimeScale(1.0f);
    // Five seconds of game time bring the first heal. Had the ten frozen seconds counted towards
    // it, more than one would be done by now.
    Seconds(5.0);
    EXPECT_EQ(companion->HealsDone(), 1);
    EXPECT_NE(companion->node().position(), at);
}

TEST_F(CompanionTest, TheCompanionFliesFromTheSpawnMarkerToTheHoverPlaceAndStops) {
    BootWith(1000);
    companions->AddCompanion();
    CompanionHealer* companion = companions->_companionHealer.Get();
    ASSERT_NE(companion, nullptr);
    const glm::vec3 from = companions->_comapnionSpawnPosition->position();
    const glm::vec3 to = companions->_comapnionFinishPosition->position();
    EXPECT_EQ(companion->startPosition, from);
    // The first step is taken as it is created.
    EXPECT_NEAR(glm::length(companion->node().position() - from), CompanionHealer::FlightStep, 1e-4f);
    // 0.1 units a step, a step each 0.02 s of game time: each wait spans two frames of 1/60 s.
    const double steps = std::ceil(glm::length(to - from) / CompanionHealer::FlightStep);
    ASSERT_TRUE(
        RunUntil([&] { return companion->node().position() == to; }, steps * 2.0 * FrameSeconds + 0.5));
    Frames(30);
    EXPECT_EQ(companion->node().position(), to);
}

// --- how much a heal gives -----------------------------------------------------------------

struct HealCase {
    int maxHealth;
    int damage;
    int healed; // health gained by one heal of 10 %
};

void PrintTo(const HealCase& c, std::ostream* out) {
    *out << c.maxHealth << " max, " << c.damage << " lost";
}

// The parameter comes through WithParamInterface because CompanionTest already brings the test
// base class; TestWithParam would add a second one.
class CompanionHealTest : public CompanionTest, public ::testing::WithParamInterface<HealCase> {
protected:
    // The case's kind; the unit points at it until the scene is gone at TearDown.
    CreatureData kind;
};

// The units out of the cortege are the ones healed: a real level is started and a unit sent
// out, then made a kind with the case's maximum health.
TEST_P(CompanionHealTest, ATenPercentHealGivesWholeHundredthsOfTheMaximum) {
    BootWith(1000);
    companions->AddCompanion();
    game->OnTapToPlay();
    ASSERT_TRUE(RunUntil([] { return GameManager::State == GameState::Move; }, 15.0));
    Creature* unit = container->Creatures()->SpawnPlayerUnit();
    ASSERT_NE(unit, nullptr);
    // A copy is changed, so the shared content keeps its own health value for this kind.
    kind = *config->creatures.meleeCreaturesVisuals.front();
    kind.stats.health = GetParam().maxHealth;
    unit->ApplyNewData(&kind);
    ASSERT_EQ(unit->MaxHealth(), GetParam().maxHealth);
    unit->TakeDamage(GetParam().damage);
    // Read after the damage, so the difference below is the heal alone. No frame runs from here to
    // the checks, which keeps the companion's timed heals out of the result.
    const int before = unit->Stats().health;

    CompanionHealer& companion = *companions->_companionHealer;
    Animator* animator = companion.node().GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    companion.HealCharacters();
    EXPECT_TRUE(animator->IsTriggerSet("CAST"));
    EXPECT_EQ(unit->Stats().health - before, GetParam().healed);
    // The companion counts health actually gained: with 250 maximum and 5 lost it adds 5, not the
    // full 20.
    EXPECT_EQ(companions->_companionHealer->HealthRestored(), GetParam().healed);
}

INSTANTIATE_TEST_SUITE_P(Heals, CompanionHealTest,
                         ::testing::Values(HealCase{250, 100, 25}, HealCase{99, 50, 10}, HealCase{60, 30, 6},
                                           HealCase{250, 5, 5}, HealCase{1000, 400, 100}),
                         [](const ::testing::TestParamInfo<HealCase>& info) {
                             return "Max" + std::to_string(info.param.maxHealth) + "Lost" +
                                    std::to_string(info.param.damage);
                         });

// The percentage of the maximum, rounded, and never nothing for a creature that has one: the
// first army tier's 60 maximum health gets its 6.
TEST(CompanionHealAmount, IsThePercentageOfTheMaximumRoundedAtLeastOneAndInsideTheIntRange) {
    struct Case {
        int percent;
        int maxHealth;
        int heal;
    };
    const Case cases[] = {
        {10, 250, 25}, {10, 60, 6},   {10, 99, 10},  {10, 95, 10},
        {10, 94, 9},   {1, 20, 1},    {1, 1, 1},     {100, 2147483647, 2147483647},
        {0, 1000, 0},  {-5, 1000, 0}, {10, -400, 0}, {10, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompanionHealer::HealAmount(c.percent, c.maxHealth), c.heal)
            << c.percent << " % of " << c.maxHealth;
    }
}

// --- the label -------------------------------------------------------------------------------

struct LabelCase {
    float playTime;
    const char* label;
};

void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.playTime << " s";
}

class CompanionLabelTest : public ::testing::TestWithParam<LabelCase> {};

// Halves go to the even second: 11.5 and 12.5 both read 12, while 13.5 reads 14. Seconds below ten
// get no leading zero, and zero or less reads START.
TEST_P(CompanionLabelTest, ReadsTheSecondsRoundedHalvesToEvenOrStart) {
    EXPECT_EQ(CompanionManager::LabelFor(GetParam().playTime), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Labels, CompanionLabelTest,
                         ::testing::Values(LabelCase{30.0f, "00:30"}, LabelCase{12.4f, "00:12"},
                                           LabelCase{11.5f, "00:12"}, LabelCase{12.5f, "00:12"},
                                           LabelCase{13.5f, "00:14"}, LabelCase{5.2f, "00:05"},
                                           LabelCase{59.6f, "01:00"}, LabelCase{95.0f, "01:35"},
                                           LabelCase{0.0f, "START"}, LabelCase{-1.0f, "START"}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                             char digits[32] = {};
                             std::snprintf(digits, sizeof digits, "%g", double(info.param.playTime));
                             return "Time" + ::Fenwold::Testing::CaseName(digits);
                         });

TEST_F(CompanionTest, TheLobbyLabelReadsStartThenTheBoughtCompanionsTime) {
    BootWith(1000);
    Frames(2);
    EXPECT_EQ(Label(), "START");
    EXPECT_EQ(shop->cost->text, "300");
    TapOn(*shop->buyBtn);
    Frames(2);
    EXPECT_EQ(Label(), "00:30");
    EXPECT_TRUE(LabelShown());
}

// --- the lobby control --------------------------------------------------------------------

TEST_F(CompanionTest, TheLobbyControlSellsOneCompanionAndKeepsItsTimeInTheSave) {
    BootWith(1000);
    TapOn(*shop->buyBtn);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 700);
    EXPECT_TRUE(companions->isSpawned);
    ASSERT_EQ(Placed().size(), 1u);
    EXPECT_EQ(Placed().front()->PlayTime(), 30.0f);
    // Kept with the purchase: quitting before the level loses nothing.
    EXPECT_EQ(SavedTime(), 30.0f);
    // A second tap takes no coins and adds no companion.
    TapOn(*shop->buyBtn);
    companions->AddCompanion();
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 700);
    EXPECT_EQ(Placed().size(), 1u);
}

TEST_F(CompanionTest, TooFewCoinsBuyNothing) {
    // One coin short of the price of 300.
    BootWith(299);
    TapOn(*shop->buyBtn);
    Frames(2);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 299);
    EXPECT_FALSE(companions->isSpawned);
    EXPECT_TRUE(Placed().empty());
    EXPECT_EQ(Label(), "START");
}

// A purchase would only replace the time left with a fresh companion's: while a companion
// has time, the control is off, says so in place of its price, and a tap takes nothing.
TEST_F(CompanionTest, WhileACompanionHasTimeTheControlIsOffSaysWhyAndTakesNoCoins) {
    BootWith(1000, 12.4f);
    ASSERT_EQ(Placed().size(), 1u);
    EXPECT_FALSE(shop->buyBtn->interactable);
    EXPECT_EQ(shop->cost->text, LobbyShop::CompanionInPlayText);
    TapOn(*shop->buyBtn);
    shop->buyBtn->onClick.Invoke(); // a tap that reaches it all the same
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 1000);
    ASSERT_EQ(Placed().size(), 1u);
    EXPECT_EQ(Placed().front()->PlayTime(), 12.4f);
    EXPECT_EQ(SavedTime(), 12.4f);

    // Bought: off in the same way. Without one, on with its price.
    Shutdown();
    BootWith(1000);
    EXPECT_TRUE(shop->buyBtn->interactable);
    EXPECT_EQ(shop->cost->text, "300");
    TapOn(*shop->buyBtn);
    EXPECT_FALSE(shop->buyBtn->interactable);
    EXPECT_EQ(shop->cost->text, LobbyShop::CompanionInPlayText);
}

// --- a saved time -------------------------------------------------------------------------

TEST_F(CompanionTest, ASavedTimeComesBackAtBootAndShowsInTheLobby) {
    BootWith(0, 12.4f);
    CompanionHealer* resumed = companions->_remainigCompanion.Get();
    ASSERT_NE(resumed, nullptr);
    // Equal to the last bit, since the countdown waits for the run to start.
    EXPECT_EQ(resumed->PlayTime(), 12.4f);
    // The flag stays false for a resumed companion, so the shop can still sell a fresh one.
    EXPECT_FALSE(companions->isSpawned);
    Frames(1);
    EXPECT_EQ(Label(), "00:12");
    // The run's start reaches it: it heals and counts down.
    game->StartGame();
    // The label is written in the fixed step, before the frame's countdown pass.
    Frames(61);
    EXPECT_NEAR(resumed->PlayTime(), 11.4f, 0.01f);
    EXPECT_EQ(Label(), "00:11");
}

TEST_F(CompanionTest, AResumedCompanionWithLessThanHalfASecondIsRemovedAtOnce) {
    BootWith(0, 0.3f);
    EXPECT_FALSE(companions->_remainigCompanion) << "gone by the end of the boot";
    EXPECT_TRUE(Placed().empty());
    Frames(1);
    EXPECT_EQ(Label(), "START");
    // The same through the operation itself, on a scene that runs.
    companions->AddCompanion(0.3f);
    EXPECT_FALSE(companions->_remainigCompanion);
    EXPECT_TRUE(Placed().empty());
}

TEST_F(CompanionTest, AnEditedSavedTimeNeverOutlastsAFreshCompanion) {
    BootWith(0, 1e30f);
    ASSERT_TRUE(companions->_remainigCompanion);
    EXPECT_EQ(companions->_remainigCompanion->PlayTime(), 30.0f);
}

TEST_F(CompanionTest, UnderASecondLeftTheLabelHidesForTheRestOfTheScene) {
    BootWith(0, 0.8f);
    Frames(1);
    EXPECT_FALSE(LabelShown());
    game->StartGame();
    // Less than 0.8 s of play time plus the removal delay of two seconds fits well within the
    // limit of 4 s.
    ASSERT_TRUE(RunUntil([&] { return !companions->_remainigCompanion; }, 4.0));
    Frames(5);
    EXPECT_EQ(Label(), "START");
    EXPECT_FALSE(LabelShown());
}

// --- the level's end ----------------------------------------------------------------------

TEST_F(CompanionTest, WinningWithTwelvePointFourSecondsLeftStoresTwelvePointFour) {
    BootWith(0, 12.4f);
    game->StartGame();
    game->CheckWinOrLoseGameCondition(GameResult::Win);
    // No frame passes between start and win, so the stored time matches exactly.
    EXPECT_EQ(SavedTime(), 12.4f);
    Frames(2);
    EXPECT_NE(Storage::Read("save.json").value_or("").find("\"companionTime\":12.4"), std::string::npos);
}

TEST_F(CompanionTest, LosingFreezesTheCountdownAndStoresWhatIsLeft) {
    BootWith(1000);
    TapOn(*shop->buyBtn);
    const Ref<CompanionHealer> companion(companions->_companionHealer.Get());
    game->StartGame();
    Frames(120);
    game->CheckWinOrLoseGameCondition(GameResult::Lose);
    const float left = companion->PlayTime();
    // 120 frames are 2 s, leaving about 28 of the 30 s.
    EXPECT_NEAR(left, 28.0f, 0.21f);
    EXPECT_EQ(SavedTime(), left);
    Frames(120);
    EXPECT_EQ(companion->PlayTime(), left) << "the countdown stopped";
}

TEST_F(CompanionTest, WithoutACompanionTheGamesStatesReachNobody) {
    BootWith(0);
    game->StartGame();
    Frames(10);
    game->CheckWinOrLoseGameCondition(GameResult::Win);
    EXPECT_EQ(SavedTime(), 0.0f);
    EXPECT_TRUE(Placed().empty());
    // The manager still records the state when there is no companion to pass it to.
    EXPECT_EQ(companions->lastState(), GameState::WIN);
}

} // namespace
