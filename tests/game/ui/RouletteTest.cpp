// The multiplier wheel of the end screens, on a bare scene with its frame loop.
#include "game/ui/Roulette.h"
#include "game/flow/GameManager.h"
#include "game/ui/UiSceneFixture.h"
#include "platform/core/Console.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/platform/support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

// Gives each test a wheel with the rewards 1, 2, 3 and 5. The fourth sector's reward differs from
// its position, so a test that mixed up the sector number with its reward would fail there: sector
// 3 pays 5, not 4.
class RouletteTest : public UiSceneFixture {
protected:
    // The base SetUp runs first because root comes from it. The statics are reset before and after
    // each test, since they outlive the fixture and a multiplier left by one test would change
    // what the next one pays.
    void SetUp() override {
        UiSceneFixture::SetUp();
        GameManagerStatics::Reset();
        roulette = &root->AddComponent<Roulette>();
        roulette->_arrowParent = &root->AddChild("ArrowParent");
        roulette->costText = &root->AddChild("Cost").AddComponent<Text>();
        roulette->stopBtn = &root->AddChild("Stop").AddComponent<Button>();
        roulette->_rewards = {1, 2, 3, 5};
    }
    void TearDown() override {
        GameManagerStatics::Reset();
        UiSceneFixture::TearDown();
    }
    std::string Label() const { return roulette->costText->text; }

    Roulette* roulette = nullptr;
};

struct SectorCase {
    const char* name;
    float degrees;
    int multiplier;
};

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// SectorCase. Failures then show the case's name instead of the struct's bytes.
void PrintTo(const SectorCase& c, std::ostream* out) {
    *out << c.name;
}

// RouletteTest already brings in the GoogleTest base class, so just the parameter interface is
// added; TestWithParam would add that base a second time.
class RouletteSectorTest : public RouletteTest, public ::testing::WithParamInterface<SectorCase> {};

// Four rewards: sector k is centred on k x 90 degrees, so sector 0 straddles 0.
TEST_P(RouletteSectorTest, TheArrowsAngleChoosesTheSectorWithHalfASectorEitherSide) {
    roulette->SetAngle(GetParam().degrees);
    EXPECT_EQ(roulette->GetMultiplier(), GetParam().multiplier) << "at " << roulette->Angle() << " degrees";
}

// With sectors 90 degrees wide, the expected index is (angle + 45) / 90 rounded down, modulo 4. At
// 350 that is 395 / 90, so 4, which wraps to sector 0 and reward 1. At 460 the angle counts as
// 100, giving sector 1 and reward 2. The lower edge belongs to the sector it starts, hence the
// pairs around 45 and 315.
INSTANTIATE_TEST_SUITE_P(Table, RouletteSectorTest,
                         ::testing::Values(SectorCase{"At100InTheSecondSector", 100.0f, 2},
                                           SectorCase{"At350WrapsToTheFirst", 350.0f, 1},
                                           SectorCase{"ExactlyAt45StartsTheSecond", 45.0f, 2},
                                           SectorCase{"JustBelow45IsStillTheFirst", 44.99f, 1},
                                           SectorCase{"At0", 0.0f, 1},
                                           SectorCase{"At135StartsTheThird", 135.0f, 3},
                                           SectorCase{"At225StartsTheFourth", 225.0f, 5},
                                           SectorCase{"JustBelow315IsStillTheFourth", 314.99f, 5},
                                           SectorCase{"At315StartsTheFirstAgain", 315.0f, 1},
                                           SectorCase{"AMinusAngleReadsFromTheTop", -10.0f, 1},
                                           SectorCase{"PastAFullTurn", 460.0f, 2}),
                         NameOfCase());

TEST_F(RouletteTest, TurnsWhileRotatingShowingTheMultipliedIncomeAndKeepsTheLabelOnceStopped) {
    roulette->_rotationSpeed = 180.0f;
    Frames(10);
    EXPECT_EQ(roulette->Angle(), 0.0f) << "idle until started";
    EXPECT_EQ(Label(), "");

    // The income is handed over here and kept by the wheel; the later call without an argument
    // relies on that.
    roulette->StartRotating(1500);
    Seconds(1.0);
    // Half a turn: the third sector, 3 x 1500 = 4500, shown short with ties to the even.
    EXPECT_NEAR(roulette->Angle(), 180.0f, 0.5f);
    EXPECT_EQ(Label(), "4K");

    roulette->StopRotating();
    EXPECT_EQ(GameManager::rouleteMultiplier, 3);
    // Compared exactly further down, which works because a stopped wheel adds nothing to its
    // angle.
    const float stoppedAt = roulette->Angle();
    Seconds(1.0);
    EXPECT_EQ(roulette->Angle(), stoppedAt);
    EXPECT_EQ(Label(), "4K") << "the label keeps the value shown at the stop";

    // Turning again keeps the income; a further half turn is back in the first sector:
    // 1 x 1500 shown short, 1.5 going to the even 2.
    roulette->StartRotating();
    Seconds(1.0);
    EXPECT_EQ(roulette->Income(), 1500);
    EXPECT_EQ(roulette->GetMultiplier(), 1);
    EXPECT_EQ(Label(), "2K");
}

TEST_F(RouletteTest, AWheelWithoutRewardsSaysSoAndPaysTheBaseIncome) {
    roulette->_rewards.clear();
    // Created before the wheel starts, so the message is caught whichever of the calls below logs
    // it.
    Console::Capture console;
    roulette->StartRotating(120);
    Seconds(0.5);
    roulette->StopRotating();
    EXPECT_TRUE(console.Contains("There is no rewards!"));
    EXPECT_EQ(GameManager::rouleteMultiplier, 0);

    // The stop left a multiplier of 0, which counts as no multiplier: 120 is paid, not 0 x 120.
    GameManager::winIncome = 120;
    GameManager::AddWinReward();
    EXPECT_EQ(GameManager::reward, 120);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 120);
}

struct RouletteRewardCase {
    const char* name;
    int income;
    int multiplier;
    int paid;
};

void PrintTo(const RouletteRewardCase& c, std::ostream* out) {
    *out << c.name;
}

class RewardTest : public RouletteTest, public ::testing::WithParamInterface<RouletteRewardCase> {};

// Both payments read the roulette's multiplier the same way; the win's and the loss's own
// incomes are kept apart.
TEST_P(RewardTest, PaysTheIncomeTimesAMultiplierAboveZero) {
    const RouletteRewardCase& c = GetParam();
    GameManager::rouleteMultiplier = c.multiplier;
    GameManager::winIncome = c.income;
    // A decoy: a win payment that read the loss income would give 7 x 3 = 21 instead of 360. The
    // second half swaps the two.
    GameManager::loseIncome = 7;
    GameManager::AddWinReward();
    EXPECT_EQ(GameManager::reward, c.paid);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, c.paid);

    GameManager::winIncome = 7;
    GameManager::loseIncome = c.income;
    // The multiplier is not set again, so the win payment must have left it in place.
    GameManager::AddLoseIncome();
    EXPECT_EQ(GameManager::reward, c.paid);
    // The second payment adds to the first, 360 + 360 = 720. The capped case is written apart
    // because doubling INT_MAX would overflow here, and the coins are expected to stay at the top
    // as well.
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, c.paid == INT_MAX ? INT_MAX : 2 * c.paid);
}

INSTANTIATE_TEST_SUITE_P(Table, RewardTest,
                         ::testing::Values(RouletteRewardCase{"StoppedOnThree", 120, 3, 360},
                                           RouletteRewardCase{"NoRouletteStopped", 120, -1, 120},
                                           RouletteRewardCase{"AZeroSectorPaysTheBase", 120, 0, 120},
                                           RouletteRewardCase{"AHugeProductStopsAtTheTopOfTheIntRange",
                                                              1500000000, 5, INT_MAX},
                                           RouletteRewardCase{"AZeroIncomePaysNothing", 0, 3, 0}),
                         NameOfCase());

} // namespace
