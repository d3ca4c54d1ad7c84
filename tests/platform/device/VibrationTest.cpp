#include "platform/device/Vibration.h"

#include <gtest/gtest.h>

using namespace Fenwold;

// Checks that each Vibrate() call is counted, with or without a handler: three calls, of which the
// handler sees the first two.
TEST(Vibration, CountsAndCallsTheHookWhenSet) {
    Vibration::ResetCount();
    int shakes = 0;
    Vibration::SetHandler([&] { ++shakes; });
    Vibration::Vibrate();
    Vibration::Vibrate();
    Vibration::SetHandler(nullptr);
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::Count(), 3);
    EXPECT_EQ(shakes, 2);
    Vibration::ResetCount();
    EXPECT_EQ(Vibration::Count(), 0);
}
