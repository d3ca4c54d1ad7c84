/*
 * Checks the arena screen's rage bar and road progress bar as the shipped layout builds them. The
 * rage tests drive the meter or raise its charged event by hand, switch the global game state
 * between Move and ON, and compare what the bar shows with one of two whole looks. The progress
 * tests build the bar for a number of towers on a 70-unit road, then move a position along it or
 * knock towers down and read the elements back. Each test starts from the fixture's state, Move,
 * so one that needs a fight sets ON itself, before it raises the charge or activates the button.
 */
#include "game/arena/Tower.h"
#include "game/ui/MoveScreenFixture.h"
#include "game/ui/TowerUIBetween.h"
#include "game/ui/TowerUICircle.h"
#include "game/ui/TowerUIFinish.h"
#include "game/ui/TowerUIImage.h"
#include "game/ui/TowerUIStart.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/support/CaseNames.h"

#include <string>
#include <vector>

namespace Fenwold::Testing {
namespace {

// --- the rage bar -------------------------------------------------------------------

// What the rage bar shows and whether its button answers.
struct ScreenLook {
    bool front = false;
    bool back = false;
    bool full = false;
    bool caption = false;
    bool interactable = false;
    bool operator==(const ScreenLook&) const = default;
};
// Values follow the field order: front, back, full, caption, interactable. The two looks are
// opposite in every field, so a half-done switch between them equals neither.
constexpr ScreenLook Charging{true, true, false, false, false};
constexpr ScreenLook Ready{false, false, true, true, true};

// GoogleTest picks this up by argument-dependent lookup, so a failed comparison names the fields
// instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ScreenLook& look) {
    return out << "{front " << look.front << ", back " << look.back << ", full " << look.full << ", caption "
               << look.caption << ", interactable " << look.interactable << "}";
}

class RageBarTest : public MoveScreenFixture {
protected:
    // Reads the enabled flags of the components, not whether their nodes are active. The order
    // must match ScreenLook, since the fields are filled by position.
    ScreenLook Shown() const {
        return {rageBar->_rageFront->enabled(), rageBar->_rageBack->enabled(), rageBar->_rageFull->enabled(),
                rageBar->_rageText->enabled(), rageBar->RageButton()->interactable};
    }
    // The pulse animates this font size, so a test that needs the resting size has to read it
    // before raising the charge.
    float CaptionSize() const { return rageBar->_rageText->fontSize; }
};

TEST_F(RageBarTest, StartsChargingWithAnEmptyFillAndAButtonWhoseOwnImageTakesNoTaps) {
    EXPECT_EQ(Shown(), Charging);
    EXPECT_EQ(rageBar->_rageFront->fillAmount(), 0.0f);
    const Image* own = rageBar->RageButton()->node().GetComponent<Image>();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->raycastTarget);
    // Taps reach the ready button through the picture drawn over it.
    EXPECT_TRUE(rageBar->_rageFull->raycastTarget);
}

TEST_F(RageBarTest, TheFillFollowsTheMeter) {
    rage->_rageMaxValue = 10.0f;
    rage->StartCharge();
    Seconds(1.0);
    EXPECT_NEAR(rageBar->_rageFront->fillAmount(), rage->Value() / 10.0f, 1e-6f);
    // With a meter that never moved, the check above would pass as 0 against 0; this one demands a
    // value over 0.9 out of 10 after one second.
    EXPECT_GT(rageBar->_rageFront->fillAmount(), 0.09f);
}

TEST_F(RageBarTest, AChargeOutsideAFightWaitsAndTheNextFightStartMakesItReady) {
    // Raising the event by hand stands in for a full meter. The state is still Move, so the bar
    // only remembers the charge and keeps its charging look.
    rage->OnRageIsCharged.Invoke();
    EXPECT_TRUE(rageBar->RageIsFull());
    EXPECT_EQ(Shown(), Charging);
    EXPECT_FALSE(rageBar->Pulsing());

    GameManagerStatics::State = GameState::ON;
    rageBar->RageActivateButton();
    EXPECT_EQ(Shown(), Ready);
    EXPECT_TRUE(rageBar->Pulsing());
}

TEST_F(RageBarTest, AFightStartWithNoChargeChangesNothing) {
    GameManagerStatics::State = GameState::ON;
    rageBar->RageActivateButton();
    EXPECT_EQ(Shown(), Charging);
}

TEST_F(RageBarTest, ATapOnTheReadyButtonRaisesTheClickOnceEmptiesTheMeterAndGoesBackToCharging) {
    int clicks = 0;
    rageBar->OnClickRageButton.Add([&] { ++clicks; });
    rage->StartCharge();
    Seconds(0.5);
    // The meter must hold something before the tap, or finding it at zero afterwards would prove
    // nothing.
    ASSERT_GT(rage->Value(), 0.0f);
    GameManagerStatics::State = GameState::ON;
    rage->OnRageIsCharged.Invoke();
    ASSERT_EQ(Shown(), Ready);

    ASSERT_TRUE(rageBar->RageButton()->Click());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rage->Value(), 0.0f);
    EXPECT_EQ(Shown(), Charging);
    EXPECT_FALSE(rageBar->RageIsFull());
    // The first tap left the button not interactable, so a second is refused and the count stays
    // at one.
    EXPECT_FALSE(rageBar->RageButton()->Click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(RageBarTest, AWonFightTakesTheButtonAwayWhateverItShowed) {
    GameManagerStatics::State = GameState::ON;
    rage->OnRageIsCharged.Invoke();
    ASSERT_EQ(Shown(), Ready);
    rageBar->RageDisactivateButton();
    EXPECT_EQ(Shown(), Charging);
    // The remembered charge is dropped along with the look, so a later fight start has nothing to
    // make ready.
    EXPECT_FALSE(rageBar->RageIsFull());
}

TEST_F(RageBarTest, TheCaptionPulsesWhileReadyInAFightAndEndsAtItsOwnSize) {
    const float authored = CaptionSize();
    GameManagerStatics::State = GameState::ON;
    rage->OnRageIsCharged.Invoke();
    // 20 fixed steps up, 20 down, and again.
    Seconds(0.4);
    // At 0.02 s a step, 0.4 s is the 20 steps up, one unit of font size each. The tolerance of 1.5
    // allows the reading to be one step off.
    EXPECT_NEAR(CaptionSize(), authored + 20.0f, 1.5f);
    Seconds(0.4);
    EXPECT_NEAR(CaptionSize(), authored, 1.5f);
    Seconds(0.2);
    // One second in, the second pulse has run about 10 steps, so the caption stands near 10 over
    // its own size.
    EXPECT_GT(CaptionSize(), authored + 5.0f) << "a second pulse";
    // Out of the fight the pulse finishes its round and stops.
    GameManagerStatics::State = GameState::Move;
    // About 0.6 s of the second round is left, so one second is enough to finish it. The size is
    // then compared exactly: no rounding remainder may stay behind.
    Seconds(1.0);
    EXPECT_FALSE(rageBar->Pulsing());
    EXPECT_EQ(CaptionSize(), authored);
}

TEST_F(RageBarTest, APulseCutShortByAWonFightLeavesNoGrowthForTheNext) {
    const float authored = CaptionSize();
    GameManagerStatics::State = GameState::ON;
    rage->OnRageIsCharged.Invoke();
    Seconds(0.2);
    ASSERT_GT(CaptionSize(), authored + 5.0f);
    // As a won fight does: the button goes and the screen is lit again, which stops the pulse.
    rageBar->RageDisactivateButton();
    ui->LightUpScreen<MoveScreen>();
    ASSERT_FALSE(rageBar->Pulsing());

    // The state is still ON, so the event alone makes the button ready. Were the cut pulse's
    // growth of about 10 kept as the new base, the peak below would come near 30 over the authored
    // size instead of 20.
    rage->OnRageIsCharged.Invoke();
    ASSERT_EQ(Shown(), Ready);
    Seconds(0.4);
    EXPECT_NEAR(CaptionSize(), authored + 20.0f, 1.5f);
    // A second fight start while ready runs no second pulse beside the first.
    rageBar->RageActivateButton();
    // A second pulse begun at the peak would be at its own top by now, so a caption back at its
    // authored size shows that just one is running.
    Seconds(0.4);
    EXPECT_NEAR(CaptionSize(), authored, 1.5f);
}

// --- the road progress bar ----------------------------------------------------------

class ProgressBarTest : public MoveScreenFixture {
protected:
    // `count` towers of the stage, on bare nodes.
    std::vector<Ref<Tower>> Towers(int count) {
        std::vector<Ref<Tower>> towers;
        for (int i = 0; i < count; ++i) {
            // The nodes hang under the scene's root, and the list keeps their order, which later
            // ties tower i to its circle in the bar.
            towers.emplace_back(&root->AddChild("Tower " + std::to_string(i)).AddComponent<Tower>());
        }
        return towers;
    }
    std::vector<float> Fills() const {
        std::vector<float> fills;
        for (const Ref<TowerUIBar>& element : progress->TowerUIs()) {
            // An empty reference becomes -1, outside the range of any expected fill, so a missing
            // element fails the comparison instead of being skipped.
            fills.push_back(element ? element->Fill() : -1.0f);
        }
        return fills;
    }
    // The road runs 70 units straight along z.
    static constexpr glm::vec3 Start{0.0f, 0.0f, 0.0f};
    // With two towers the bar has seven elements, so each stands for 10 units of road and the
    // expected fills can be worked out by eye.
    static constexpr glm::vec3 Finish{0.0f, 0.0f, 70.0f};
};

struct FillCase {
    const char* name;
    int towers;
    float distance;
    // The length is checked too: 3 + 2 × towers elements, so 7 for two towers and 3 for none.
    std::vector<float> fills;
};

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

// The base is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class ProgressFillTest : public ProgressBarTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ProgressFillTest, FillsWholeElementsUpToTheCortegeAndPartOfTheNext) {
    const FillCase& c = GetParam();
    progress->Build(Towers(c.towers), Start, Finish);
    // The fills follow q = distance / 70 × elements: the whole part counts full elements and the
    // fraction fills the next. At 35 with seven elements q is 3.5, giving three full and one half;
    // with three elements it is 1.5.
    progress->UpdateProgressMove(glm::vec3(0.0f, 0.0f, c.distance));
    const std::vector<float> fills = Fills();
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(fills.size(), c.fills.size());
    for (std::size_t i = 0; i < fills.size(); ++i) {
        EXPECT_NEAR(fills[i], c.fills[i], 1e-5f) << "element " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressFillTest,
    ::testing::Values(FillCase{"AtTheStart", 2, 0.0f, {0, 0, 0, 0, 0, 0, 0}},
                      FillCase{"HalfWayWithTwoTowers", 2, 35.0f, {1, 1, 1, 0.5f, 0, 0, 0}},
                      FillCase{"QExactlyTwo", 2, 20.0f, {1, 1, 0, 0, 0, 0, 0}},
                      FillCase{"AtTheEndOfTheRoad", 2, 70.0f, {1, 1, 1, 1, 1, 1, 1}},
                      // Farther than the road's end from the start: held at the last element.
                      FillCase{"PastTheEnd", 2, 140.0f, {1, 1, 1, 1, 1, 1, 1}},
                      FillCase{"NoTowers", 0, 35.0f, {1, 0.5f, 0}}),
    NameOfCase());

TEST_F(ProgressBarTest, BuildsStartStretchACircleAndStretchPerTowerAndTheFinishInTheRow) {
    progress->Build(Towers(2), Start, Finish);
    const std::vector<Ref<TowerUIBar>>& elements = progress->TowerUIs();
    ASSERT_EQ(elements.size(), 7u);
    EXPECT_NE(elements[0].As<TowerUIStart>().Get(), nullptr);
    EXPECT_NE(elements[1].As<TowerUIBetween>().Get(), nullptr);
    EXPECT_NE(elements[2].As<TowerUICircle>().Get(), nullptr);
    EXPECT_NE(elements[3].As<TowerUIBetween>().Get(), nullptr);
    EXPECT_NE(elements[4].As<TowerUICircle>().Get(), nullptr);
    EXPECT_NE(elements[5].As<TowerUIBetween>().Get(), nullptr);
    EXPECT_NE(elements[6].As<TowerUIFinish>().Get(), nullptr);
    // Laid out left to right in that order, each shown, under the row.
    const Node& row = progress->_parentGO->node();
    // An exact count also rules out extra children in the row, such as a leftover element, and
    // keeps the indexing below in range.
    ASSERT_EQ(row.children().size(), 7u);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(row.children()[i].get(), &elements[i]->node()) << "element " << i;
        EXPECT_TRUE(elements[i]->node().activeInHierarchy());
    }
    EXPECT_FLOAT_EQ(progress->DistanceStartToFinish(), 70.0f);
}

struct FallCase {
    const char* name;
    int towers;
    int fallen;
    // Fallen towers over all towers, so 1 of 4 is 0.25.
    float share;
    // Which of the finish's colours: 0 red, 1 yellow, 2 green.
    int colour;
};

void PrintTo(const FallCase& c, std::ostream* out) {
    *out << c.name;
}

class TowersFallTest : public ProgressBarTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(TowersFallTest, TheFinishShowsTheShareDownAndEachCircleItsTower) {
    const FallCase& c = GetParam();
    const std::vector<Ref<Tower>> towers = Towers(c.towers);
    progress->Build(towers, Start, Finish);
    for (int i = 0; i < c.fallen; ++i) {
        // Far more damage than a tower is expected to survive, with the fall itself confirmed on
        // the next line. Nothing is called on the bar after this, so it has to learn of each fall
        // from the towers given to Build.
        towers[std::size_t(i)]->TakeDamage(1000000);
        ASSERT_TRUE(towers[std::size_t(i)]->Fallen());
    }
    const auto* finish = progress->TowerUIs().back().As<TowerUIFinish>().Get();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->TowersDestroyed(), c.fallen);
    EXPECT_NEAR(finish->DestroyedFill(), c.share, 1e-6f);
    // Listed in the order that the case's colour index counts.
    const glm::vec4 colours[] = {finish->_redColor, finish->_yellowCollor, finish->_greenCollor};
    EXPECT_EQ(finish->_fillImage->color, colours[c.colour]);

    for (int i = 0; i < c.towers; ++i) {
        // Start and the first stretch take places 0 and 1, then each tower adds a circle and a
        // stretch, so tower 0 is at 2 and tower 1 at 4.
        const auto* circle = progress->TowerUIs()[std::size_t(2 + 2 * i)].As<TowerUICircle>().Get();
        ASSERT_NE(circle, nullptr);
        const TowerImageType expected = i < c.fallen ? TowerImageType::Destroyed : TowerImageType::Next;
        for (const Ref<TowerUIImage>& picture : circle->_towerUIImages) {
            // Compares both ways: the matching picture must be on and every other picture of the
            // circle off.
            EXPECT_EQ(picture->node().activeSelf(), picture->Type() == expected) << "tower " << i;
        }
    }
}

// The first and third rows sit on either side of the change from red to yellow: 0.2 is still red
// and 0.25 is already yellow.
INSTANTIATE_TEST_SUITE_P(Table, TowersFallTest,
                         ::testing::Values(FallCase{"OneOfFourIsYellow", 4, 1, 0.25f, 1},
                                           FallCase{"ThreeOfFourIsGreen", 4, 3, 0.75f, 2},
                                           FallCase{"OneOfFiveIsRed", 5, 1, 0.2f, 0},
                                           FallCase{"AllDown", 2, 2, 1.0f, 2}),
                         NameOfCase());

} // namespace
} // namespace Fenwold::Testing

namespace Fenwold::Testing {
namespace {

// The three looks tell apart at a glance: the share while charging, "FULL" on a whole fill
// while the charge waits for a fight, and the pulsing caption alone when it can be tapped.
TEST_F(RageBarTest, TheLevelTextShowsTheShareThenFullThenGivesWayToTheReadyCaption) {
    const Text* level = rageBar->_rageLevelText.Get();
    ASSERT_NE(level, nullptr) << "the shipped button shows its charge";
    rage->_rageMaxValue = 10.0f;
    rage->StartCharge();
    Seconds(2.5);
    EXPECT_TRUE(level->enabled());
    // Value / 10 × 100 is Value × 10, rounded down: a value of 2.57 reads "25%".
    EXPECT_EQ(level->text, std::to_string(int(std::floor(rage->Value() * 10.0f))) + "%");

    rage->OnRageIsCharged.Invoke();
    EXPECT_EQ(Shown(), Charging) << "outside a fight it cannot be tapped yet";
    EXPECT_TRUE(level->enabled());
    EXPECT_EQ(level->text, RageUIManager::FullText);
    // The bar shows a whole fill once the charge is reported, whatever value the meter itself has
    // reached, since the event was raised by hand.
    EXPECT_EQ(rageBar->_rageFront->fillAmount(), 1.0f);

    GameManagerStatics::State = GameState::ON;
    rageBar->RageActivateButton();
    EXPECT_EQ(Shown(), Ready);
    EXPECT_FALSE(level->enabled());

    rageBar->RageDisactivateButton();
    EXPECT_TRUE(level->enabled());
    // Losing the charge brings the level text back, and it must no longer claim to be full.
    EXPECT_NE(level->text, RageUIManager::FullText);
}

} // namespace
} // namespace Fenwold::Testing
