#include "game/ui/Logger.h"
#include "game/ui/UiSceneFixture.h"
#include "platform/core/Console.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace Fenwold;
using Fenwold::Testing::UiSceneFixture;

namespace {

class LoggerTest : public UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        Logger::ResetEntryCount();
    }
    // A Logger with its label and clear button, started.
    Logger& Start() {
        Node& node = root->AddChild("Log");
        label = &node.AddChild("Text").AddComponent<Text>();
        clear = &node.AddChild("Clear").AddComponent<Button>();
        Logger& logger = node.AddComponent<Logger>();
        logger._log = label;
        logger._clearBtn = clear;
        Frames(1);
        return logger;
    }
    Text* label = nullptr;
    Button* clear = nullptr;
};

TEST_F(LoggerTest, EntriesOfANewProcessFollowTheTextKeptFromEarlierRuns) {
    ASSERT_TRUE(Storage::Write("log.txt", "0 :: earlier run\n"));
    Console::Capture console;
    Start();
    EXPECT_EQ(label->text, "0 :: earlier run\n");
    Logger::Log("boot");
    Logger::Log("level 1 won");
    const std::string expected = "0 :: earlier run\n0 :: boot\n1 :: level 1 won\n";
    EXPECT_EQ(label->text, expected);
    EXPECT_EQ(Storage::Read("log.txt"), expected);
    EXPECT_EQ(Logger::logEntries(), 2);
    // Each save echoes the whole text on the console.
    ASSERT_EQ(console.Lines().size(), 2u);
    EXPECT_EQ(console.Lines().back().text, expected);
}

TEST_F(LoggerTest, TheFileAppearsWithTheFirstEntryAndClearingEmptiesIt) {
    Console::Capture console;
    Start();
    EXPECT_FALSE(Storage::Exists("log.txt"));
    EXPECT_EQ(label->text, "");
    Logger::Log("hello");
    EXPECT_TRUE(Storage::Exists("log.txt"));
    clear->Click();
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(Storage::Read("log.txt"), "");
    // The count goes on: it counts entries of the process, not of the file.
    Logger::Log("again");
    EXPECT_EQ(label->text, "1 :: again\n");
}

TEST_F(LoggerTest, WithoutALoggerInTheSceneNothingIsWritten) {
    Console::Capture console;
    Logger::Log("lost");
    Logger::SaveLog();
    EXPECT_FALSE(Storage::Exists("log.txt"));
    EXPECT_EQ(Logger::logEntries(), 0);
    EXPECT_TRUE(console.Lines().empty());
}

} // namespace
