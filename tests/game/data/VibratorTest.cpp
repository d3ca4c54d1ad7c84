/*
 * Runs a Vibrator component frame by frame and counts the calls that reach the device. The static
 * Vibrate and Switcher act through the scene's current instance and the device's own switch, so
 * the tests cover both the timing and what outlives the component. Counts are exact because each
 * frame has a fixed length.
 */
#include "game/data/Vibrator.h"
#include "game/ui/UiSceneFixture.h"
#include "platform/device/Vibration.h"

#include <gtest/gtest.h>

using namespace Fenwold;
using Fenwold::Testing::UiSceneFixture;

namespace {

// Frames of 1/60 s: a 0.1 s vibration spans six of them.
class VibratorTest : public UiSceneFixture {
protected:
    // The base set-up comes first because it provides root. The count belongs to the device and
    // not to the component, so it is cleared for each test.
    void SetUp() override {
        UiSceneFixture::SetUp();
        vibrator = &root->AddChild("Vibrator").AddComponent<Vibrator>();
        Vibration::ResetCount();
    }
    Vibrator* vibrator = nullptr;
};

TEST_F(VibratorTest, VibratesTheDeviceOncePerFrameForTheTimeAsked) {
    ASSERT_EQ(Vibrator::instance(), vibrator);
    Vibrator::Vibrate(0.1f);
    EXPECT_TRUE(vibrator->vibrating());
    Frames(5);
    EXPECT_EQ(Vibration::Count(), 5);
    Frames(1);
    EXPECT_EQ(Vibration::Count(), 6);
    EXPECT_FALSE(vibrator->vibrating());
    Frames(10);
    EXPECT_EQ(Vibration::Count(), 6);
}

// The first vibration ends at frame 3 + 3 = 6, while the second alone would have run to frame 9.
// The count of 6 also shows that two running together still vibrate once per frame.
TEST_F(VibratorTest, TheFirstOfOverlappingVibrationsToEndStopsThemAll) {
    Vibrator::Vibrate(0.1f);
    Frames(3);
    Vibrator::Vibrate(0.1f);
    Frames(3);
    EXPECT_FALSE(vibrator->vibrating()); // 0.1 s after the first, not the second
    Frames(10);
    EXPECT_EQ(Vibration::Count(), 6);
}

// The device is vibrated before the time is checked, so even zero gives one.
TEST_F(VibratorTest, AZeroTimeVibratesForOneFrame) {
    Vibrator::Vibrate(0.0f);
    Frames(3);
    EXPECT_EQ(Vibration::Count(), 1);
}

TEST_F(VibratorTest, SwitchedOffItStartsNothingAndSwitchedOnAgainItDoes) {
    Vibrator::Switcher(false);
    Vibrator::Vibrate(0.1f);
    EXPECT_FALSE(vibrator->vibrating());
    Frames(10);
    EXPECT_EQ(Vibration::Count(), 0);
    Vibrator::Switcher(true);
    Vibrator::Vibrate(0.1f);
    Frames(10);
    EXPECT_EQ(Vibration::Count(), 6);
}

TEST_F(VibratorTest, TheSwitchOutlivesTheSceneAndNoVibratorMeansNothing) {
    Vibrator::Switcher(false);
    scene->Destroy(&vibrator->node());
    Frames(1);
    EXPECT_EQ(Vibrator::instance(), nullptr);
    Vibrator::Vibrate(0.1f);
    Frames(3);
    EXPECT_EQ(Vibration::Count(), 0);
    // The next scene's vibrator finds the device switched off, as the player left it.
    Vibrator& next = root->AddChild("Vibrator").AddComponent<Vibrator>();
    EXPECT_EQ(Vibrator::instance(), &next);
    EXPECT_FALSE(next.muted());
    EXPECT_FALSE(Vibration::enabled());
    Vibrator::Switcher(true);
    EXPECT_TRUE(next.muted());
    EXPECT_TRUE(Vibration::enabled());
}

} // namespace
