/*
 * Tests the coins that fly from a start point to the counter, first one coin driven by hand, then
 * a volley run as a sequence. The fixture puts an end node and three hidden coins under one flight
 * node and hands them to the group. A single coin takes Init with its start and delay, then Move
 * with growing times, then ResetCoin. The volley tests start a sequence on the owner and advance
 * it in fixed steps. Positions are compared in screen pixels, with y growing upwards.
 */
#include "game/ui/CoinsAnimations.h"
#include "game/ui/AnimationFixture.h"
#include "game/ui/CoinsGroupAnimations.h"
#include "game/ui/UI_Animation.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

// Coins on the canvas fly to the counter at the top left, as in the shipped layout.
class CoinsTest : public AnimationFixture {
protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        Node& flight = canvas->AddChild("CoinsFlight");
        flight.AddComponent<RectTransform>();
        group = &flight.AddComponent<CoinsGroupAnimations>();
        Node& end = flight.AddChild("End");
        // Anchored at the top left corner, the centre of the end point lies 110 in and 110 down.
        // On a canvas 1920 high that gives y = 1920 - 110 = 1810, the value in Counter.
        end.AddComponent<RectTransform>().SetFixed(glm::vec2(0.0f, 1.0f), glm::vec2(110.0f, -110.0f),
                                                   glm::vec2(100.0f));
        end.GetComponent<RectTransform>()->pivot = glm::vec2(0.5f);
        group->SetEndPosition(&end);
        std::vector<Ref<CoinsAnimations>> all;
        for (int i = 0; i < 3; ++i) {
            Node& coin = flight.AddChild("Coin" + std::to_string(i));
            coin.AddComponent<RectTransform>().SetFixed(glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(72.0f));
            coin.GetComponent<RectTransform>()->pivot = glm::vec2(0.5f);
            coin.SetActive(false);
            coins.push_back(&coin.AddComponent<CoinsAnimations>());
            all.emplace_back(coins.back());
        }
        group->SetCoins(all);
    }

    static constexpr glm::vec3 Start{800.0f, 600.0f, 0.0f};
    static constexpr glm::vec2 Counter{110.0f, 1810.0f};

    CoinsGroupAnimations* group = nullptr;
    std::vector<CoinsAnimations*> coins;
};

TEST_F(CoinsTest, ACoinWaitsForItsDelayThenEvaluatesItsCurvesFromZeroToTwoLessTheDelay) {
    CoinsAnimations& coin = *coins[0];
    // Its curves arrive at 1.3: a coin held back 0.7 lands exactly as the volley ends.
    coin.moveCurveX() = AnimationCurve{{{0.0f, 0.0f}, {1.3f, 1.0f}}};
    coin.moveCurveY() = AnimationCurve{{{0.0f, 0.0f}, {0.65f, 0.25f}, {1.3f, 1.0f}}};
    // The delay is taken off the time passed to Move, so the curves are read at time - 0.7 from
    // here on.
    coin.Init(Start, 0.7f);
    const glm::vec3 end(Counter, 0.0f);
    // Read after Init, so the waiting check compares against wherever Init left the coin, which
    // need not be Start.
    const glm::vec3 before = CoinsAnimations::PositionOf(coin.node());

    coin.Move(0.69f, end);
    EXPECT_TRUE(coin.node().activeSelf()) << "shown even while it waits";
    EXPECT_EQ(CoinsAnimations::PositionOf(coin.node()), before) << "it waits where it was";

    coin.Move(0.7f, end);
    EXPECT_NEAR(glm::distance(CoinsAnimations::PositionOf(coin.node()), Start), 0.0f, 1e-3f);

    // The curves are read at 0.65, where X gives 0.5 and Y gives its middle key 0.25: x = 800 -
    // 690 * 0.5 = 455 and y = 600 + 1210 * 0.25 = 902.5.
    coin.Move(0.7f + 0.65f, end);
    const glm::vec3 half = CoinsAnimations::PositionOf(coin.node());
    EXPECT_NEAR(half.x, Start.x + (end.x - Start.x) * 0.5f, 1e-2f);
    EXPECT_NEAR(half.y, Start.y + (end.y - Start.y) * 0.25f, 1e-2f) << "each axis follows its own curve";

    coin.Move(2.0f, end);
    EXPECT_NEAR(glm::distance(CoinsAnimations::PositionOf(coin.node()), end), 0.0f, 1e-3f);

    coin.ResetCoin();
    EXPECT_FALSE(coin.node().activeSelf());
    EXPECT_NEAR(glm::distance(CoinsAnimations::PositionOf(coin.node()), Start), 0.0f, 1e-3f);
}

TEST_F(CoinsTest, CurvesOutsideZeroToOneAreClampedToTheSpan) {
    CoinsAnimations& coin = *coins[0];
    // Unclamped, the first value of -0.5 would put x at 800 + 690 * 0.5 = 1145, behind the start,
    // and the last of 1.5 would overshoot the counter by half the span.
    coin.moveCurveX() = AnimationCurve{{{0.0f, -0.5f}, {1.0f, 1.5f}}};
    coin.moveCurveY() = AnimationCurve{{{0.0f, -0.5f}, {1.0f, 1.5f}}};
    coin.Init(Start, 0.0f);
    const glm::vec3 end(Counter, 0.0f);
    coin.Move(0.0f, end);
    EXPECT_NEAR(glm::distance(CoinsAnimations::PositionOf(coin.node()), Start), 0.0f, 1e-3f);
    coin.Move(1.0f, end);
    EXPECT_NEAR(glm::distance(CoinsAnimations::PositionOf(coin.node()), end), 0.0f, 1e-3f);
}

// Screen pixels in and out, whatever scales the canvas and the coin's parents apply.
struct PlaceCase {
    const char* name;
    Rect pixels;
    glm::vec2 parentScale;
};

class CoinPlaceTest : public CoinsTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(CoinPlaceTest, PlacesACoinOnTheScreenPixelItIsGiven) {
    canvas->GetComponent<Canvas>()->SetPixelRect(GetParam().pixels);
    // The new parent hangs from the canvas beside the fixture's flight node, so its scale touches
    // this coin alone.
    Node& flight = coins[0]->node().parent()->parent()->AddChild("Scaled");
    flight.AddComponent<RectTransform>().SetFixed(glm::vec2(0.3f), glm::vec2(40.0f, -25.0f),
                                                  glm::vec2(200.0f));
    flight.SetLocalScale(glm::vec3(GetParam().parentScale, 1.0f));
    Node& coin = flight.AddChild("Coin");
    coin.AddComponent<RectTransform>().SetFixed(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(72.0f));

    // The second pixel lies outside the 540 by 960 window, so placing must not confine a coin to
    // the visible area.
    for (const glm::vec3 pixel : {glm::vec3(10.0f, 20.0f, 0.0f), glm::vec3(700.0f, 1500.0f, 0.0f)}) {
        CoinsAnimations::PlaceAt(coin, pixel);
        const glm::vec3 placed = CoinsAnimations::PositionOf(coin);
        EXPECT_NEAR(placed.x, pixel.x, 1e-2f);
        EXPECT_NEAR(placed.y, pixel.y, 1e-2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Canvases, CoinPlaceTest,
                         ::testing::Values(PlaceCase{"Reference", {{0, 0}, {1080, 1920}}, {1, 1}},
                                           PlaceCase{"HalfSizeWindow", {{0, 0}, {540, 960}}, {1, 1}},
                                           PlaceCase{"OffsetWideWindow", {{100, 50}, {2160, 1920}}, {1, 1}},
                                           PlaceCase{"ScaledParent", {{0, 0}, {1080, 1920}}, {2, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinsTest, AVolleyWaitsItsDelayFliesForOnePointTwoSecondsAndLeavesEveryCoinHiddenAtTheStart) {
    // The start delays are random; a fixed seed makes them repeat from run to run.
    Random::SeedGlobal(7);
    for (CoinsAnimations* coin : coins) {
        coin->moveCurveX() = AnimationCurve{{{0.0f, 0.0f}, {1.3f, 1.0f}}};
        coin->moveCurveY() = AnimationCurve{{{0.0f, 0.0f}, {1.3f, 1.0f}}};
    }
    const SequenceRunner::Id id = owner->StartSequence(UI_Animation::CoinsAnimations(group, Start, 0.1f));
    // StartSequence runs the first step before it returns, so delays and start positions are
    // already set here, ahead of the 0.1 s wait.
    for (CoinsAnimations* coin : coins) {
        EXPECT_GE(coin->startDelay(), 0.0f);
        EXPECT_LE(coin->startDelay(), CoinsAnimations::MaxStartDelay);
        EXPECT_EQ(coin->startPosition(), Start);
    }
    // Nothing shows during the delay.
    for (int i = 0; i < 5; ++i) {
        Step();
    }
    EXPECT_FALSE(coins[0]->node().activeSelf());

    int shownSteps = 0;
    int arrived = 0;
    while (Running(id) && shownSteps < 200) {
        Step();
        if (coins[0]->node().activeSelf()) {
            ++shownSteps;
        }
        for (CoinsAnimations* coin : coins) {
            const glm::vec3 at = CoinsAnimations::PositionOf(coin->node());
            // Adds one for a visible coin within a pixel of the counter at this step. A coin
            // resting there counts several times, so only zero or more than zero has a meaning.
            arrived += coin->node().activeSelf() && glm::distance(glm::vec2(at), Counter) < 1.0f;
        }
    }
    // 1.2 s of progress at 0.02 s a step, then the reset and one more step.
    EXPECT_GE(shownSteps, 60);
    EXPECT_LE(shownSteps, 63);
    EXPECT_GT(arrived, 0) << "the coins reach the counter";
    for (CoinsAnimations* coin : coins) {
        EXPECT_FALSE(coin->node().activeSelf());
        EXPECT_NEAR(glm::distance(CoinsAnimations::PositionOf(coin->node()), Start), 0.0f, 1e-2f);
    }
}

TEST_F(CoinsTest, AVolleyEndsQuietlyWithoutAnEndPointOrWhenItsGroupIsDestroyed) {
    group->SetEndPosition(Ref<Node>());
    SequenceRunner::Id id = owner->StartSequence(UI_Animation::CoinsAnimations(group, Start, 0.0f));
    StepUntil([&] { return !Running(id); });
    EXPECT_FALSE(coins[0]->node().activeSelf());

    group->SetEndPosition(coins[1]->node().parent()->Find("End"));
    id = owner->StartSequence(UI_Animation::CoinsAnimations(group, Start, 0.0f));
    for (int i = 0; i < 10; ++i) {
        Step();
    }
    // The sequence runs on the owner and outlives the group, so it must notice the loss in its
    // next step. Ten steps of 0.02 s place the destruction in mid-flight, 0.2 s into 1.2 s.
    scene->Destroy(&group->node());
    Step();
    EXPECT_FALSE(Running(id));
    id = owner->StartSequence(UI_Animation::CoinsAnimations(Ref<CoinsGroupAnimations>(), Start, 0.0f));
    EXPECT_FALSE(Running(id)) << "a missing group ends in its first step";
}

} // namespace
