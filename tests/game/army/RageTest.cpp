#include "game/army/Rage.h"
#include "game/support/FreshProcess.h"
#include "platform/frame/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Fenwold::Testing {
namespace {

// The meter alone on a bare scene, one fixed step of 0.02 s per frame, with every value it
// reports and every charged event recorded.
class RageMeterTest : public ::testing::Test {
protected:
    static constexpr float Step = 0.02f;

    void SetUp() override {
        ASSERT_TRUE(_process.Begin("rage"));
        scene = std::make_unique<Scene>();
        loop = std::make_unique<FrameLoop>(*scene);
        rage = &scene->CreateRoot("Rage").AddComponent<Rage>();
        rage->_rageMaxValue = 10.0f;
        rage->OnRangeValueChange.Add([this](float value) { reported.push_back(value); });
        rage->OnRageIsCharged.Add([this] { charged.push_back(reported.size()); });
    }
    void TearDown() override {
        loop.reset();
        scene.reset();
        _process.End();
    }

    void Seconds(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / Step + 0.5); i < n; ++i) {
            loop->RunFrame(Step);
        }
    }
    // Charges until the meter reports `value` or more, then the fight is won.
    void WinFightAt(float value) {
        rage->StartCharge();
        while (rage->Value() < value) {
            loop->RunFrame(Step);
        }
        rage->StartDrain();
    }

    std::unique_ptr<Scene> scene;
    std::unique_ptr<FrameLoop> loop;
    Rage* rage = nullptr;
    std::vector<float> reported;
    // For each charged event, how many values had been reported when it came.
    std::vector<std::size_t> charged;

private:
    FreshProcess _process;
};

TEST_F(RageMeterTest, ChargesAStepAtATimeAndReportsFullOnceOnTheFirstValueAtOrAboveFull) {
    rage->StartCharge();
    // The first step runs as the fight starts.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FLOAT_EQ(reported.front(), Step);
    Seconds(12.0);

    ASSERT_EQ(charged.size(), 1u);
    const std::size_t atFull = charged.front();
    ASSERT_GE(atFull, 2u);
    EXPECT_GE(reported[atFull - 1], 10.0f);
    EXPECT_LT(reported[atFull - 2], 10.0f);
    // Stopped there, not capped: nothing reported after the full value.
    EXPECT_EQ(reported.size(), atFull);
    EXPECT_EQ(rage->Value(), reported.back());
    EXPECT_FALSE(rage->IsStartCharge());
    for (std::size_t i = 1; i < reported.size(); ++i) {
        EXPECT_NEAR(reported[i] - reported[i - 1], Step, 1e-5f) << "step " << i;
    }
}

TEST_F(RageMeterTest, AWonFightHoldsTheValueForThreeSecondsThenDrainsAtHalfRate) {
    WinFightAt(6.0f);
    const float won = rage->Value();
    ASSERT_NEAR(won, 6.0f, Step);

    struct Checkpoint {
        double secondsAfterWin;
        float value;
    };
    // 3 s of waiting, then 0.01 a step: 1 after 2 s of draining, empty after 12 s.
    const Checkpoint checkpoints[] = {{2.9, won}, {5.0, won - 1.0f}, {9.0, won - 3.0f}, {15.5, 0.0f}};
    double at = 0.0;
    for (const Checkpoint& checkpoint : checkpoints) {
        Seconds(checkpoint.secondsAfterWin - at);
        at = checkpoint.secondsAfterWin;
        EXPECT_NEAR(rage->Value(), checkpoint.value, 0.011f) << "at " << at << " s after the win";
    }
    // Empty, it goes on reporting half a step below 0 and clamping back.
    const std::size_t before = reported.size();
    Seconds(1.0);
    EXPECT_GT(reported.size(), before);
    EXPECT_FLOAT_EQ(reported.back(), -0.5f * Step);
    EXPECT_EQ(rage->Value(), 0.0f);
}

TEST_F(RageMeterTest, TheWaitBeforeDrainingCountsRealTime) {
    WinFightAt(6.0f);
    const float won = rage->Value();
    // Paused: no fixed step runs, but the real-time wait still ends and the draining's first
    // step comes at once.
    Time::SetTimeScale(0.0f);
    Seconds(2.9);
    EXPECT_EQ(rage->Value(), won);
    Seconds(0.2);
    EXPECT_NEAR(rage->Value(), won - 0.5f * Step, 1e-5f);
    Seconds(2.0);
    EXPECT_NEAR(rage->Value(), won - 0.5f * Step, 1e-5f);
}

TEST_F(RageMeterTest, AFightDuringTheWaitChargesOnFromTheValueLeft) {
    WinFightAt(6.0f);
    const float won = rage->Value();
    Seconds(1.0);
    rage->StartCharge();
    EXPECT_NEAR(rage->Value(), won + Step, 1e-5f);
    Seconds(1.0);
    EXPECT_NEAR(rage->Value(), won + 51 * Step, 1e-3f);
    // The waiting was stopped: it charges on to full and nothing drains it later.
    Seconds(6.0);
    EXPECT_GE(rage->Value(), 10.0f);
}

TEST_F(RageMeterTest, AFightStartingOnAFullMeterReportsFullAgainAfterItsFirstStep) {
    WinFightAt(10.0f);
    ASSERT_EQ(charged.size(), 1u);
    Seconds(1.0);
    rage->StartCharge();
    ASSERT_EQ(charged.size(), 2u);
    EXPECT_EQ(charged.back(), reported.size());
    EXPECT_FALSE(rage->IsStartCharge());
}

TEST_F(RageMeterTest, SpendingEmptiesTheMeterAndLeavesTheRunningSequenceAlone) {
    rage->StartCharge();
    Seconds(2.0);
    rage->UseRage();
    EXPECT_EQ(reported.back(), 0.0f);
    EXPECT_EQ(rage->Value(), 0.0f);
    // Still charging, now from 0.
    Seconds(1.0);
    EXPECT_NEAR(rage->Value(), 50 * Step, 1e-3f);
}

} // namespace
} // namespace Fenwold::Testing
