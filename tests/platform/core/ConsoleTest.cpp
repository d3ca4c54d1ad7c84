/*
 * Checks that a living Console::Capture takes each logged line with its level in place of stderr,
 * and that captures nest: the innermost takes the lines, and the outer one resumes when it ends.
 */
#include "platform/core/Console.h"

#include <gtest/gtest.h>

using namespace Fenwold;

TEST(Console, ACaptureCollectsLinesWithTheirLevelInsteadOfPrinting) {
    ::testing::internal::CaptureStderr();
    {
        Console::Capture capture;
        Console::Log("hello");
        Console::Warning("careful");
        Console::Error("broken: save.json");
        ASSERT_EQ(capture.Lines().size(), 3u);
        EXPECT_EQ(capture.Lines()[0].level, Console::Level::Info);
        EXPECT_EQ(capture.Lines()[1].level, Console::Level::Warning);
        EXPECT_EQ(capture.Lines()[2].level, Console::Level::Error);
        EXPECT_EQ(capture.Lines()[2].text, "broken: save.json");
        EXPECT_TRUE(capture.Contains("save.json"));
        EXPECT_FALSE(capture.Contains("absent"));
    }
    // The capture has ended, so this line reaches stderr. The exact match below also proves that
    // the three captured lines printed nothing there.
    Console::Warning("printed");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "[warning] printed\n");
}

TEST(Console, NestedCapturesTakeTheLinesOfTheirOwnTime) {
    Console::Capture outer;
    Console::Log("one");
    {
        Console::Capture inner;
        Console::Log("two");
        EXPECT_EQ(inner.Lines().size(), 1u);
    }
    Console::Log("three");
    // "two" went to the inner capture alone, so "three" sits at index 1.
    ASSERT_EQ(outer.Lines().size(), 2u);
    EXPECT_EQ(outer.Lines()[1].text, "three");
}
