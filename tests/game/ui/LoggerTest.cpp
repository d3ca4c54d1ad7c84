/*
 * Checks how a static log call reaches three places: a label on screen, the file log.txt and the
 * console. A logger has to be in the scene and have run a frame before entries are logged, because
 * text kept in the file is in the label once that frame is done. Entry numbers come from a count
 * shared by the whole process, so it is set back before each test. The cases cover appending,
 * recovery after failed writes, clearing, and logging with no logger present.
 */
#include "game/ui/Logger.h"
#include "game/ui/UiSceneFixture.h"
#include "platform/core/Console.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

using namespace Fenwold;
using Fenwold::Testing::UiSceneFixture;

namespace {

class LoggerTest : public UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        // Without this, expected prefixes such as "0 :: boot" would depend on which tests ran
        // earlier in the process.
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
        // The label and button are wired before this frame, so the logger already has both when it
        // starts.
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
    // The new process numbers from 0 again, so two lines beginning with "0 ::" are right here.
    const std::string expected = "0 :: earlier run\n0 :: boot\n1 :: level 1 won\n";
    EXPECT_EQ(label->text, expected);
    EXPECT_EQ(Storage::Read("log.txt"), expected);
    EXPECT_EQ(Logger::logEntries(), 2);
    // Each entry echoes only itself on the console.
    ASSERT_EQ(console.Lines().size(), 2u);
    EXPECT_EQ(console.Lines().back().text, "1 :: level 1 won\n");
}

namespace {
ino_t InodeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}
} // namespace

TEST_F(LoggerTest, AnEntryIsAddedToTheFileNotTheWholeLogRewrittenOrEchoed) {
    std::string expected = "0 :: earlier run\n";
    ASSERT_TRUE(Storage::Write("log.txt", expected));
    // Taken before the logger starts, so a replacement at start-up would be noticed as well as one
    // during logging.
    const ino_t file = InodeOf(Storage::PathOf("log.txt"));
    Console::Capture console;
    Start();
    constexpr int Entries = 500;
    std::size_t echoed = 0;
    for (int i = 0; i < Entries; ++i) {
        const std::string message = "entry " + std::to_string(i);
        Logger::Log(message);
        expected += std::to_string(i) + " :: " + message + "\n";
    }
    for (const Console::Line& line : console.Lines()) {
        echoed += line.text.size();
    }
    EXPECT_EQ(label->text, expected);
    EXPECT_EQ(Storage::Read("log.txt"), expected);
    // An atomic rewrite would have put a new file in its place.
    EXPECT_EQ(InodeOf(Storage::PathOf("log.txt")), file);
    // The loaded line is not echoed, and each entry is echoed once. Echoing the whole label per
    // entry would make this sum far larger.
    EXPECT_EQ(echoed, expected.size() - std::string("0 :: earlier run\n").size());
}

TEST_F(LoggerTest, AfterAFailedWriteTheNextEntryRewritesTheFileToMatchTheLabel) {
    Console::Capture console;
    Node& node = root->AddChild("Log");
    label = &node.AddChild("Text").AddComponent<Text>();
    // Text the label was authored with and no file yet: the file is written whole first.
    label->text = "authored\n";
    Logger& logger = node.AddComponent<Logger>();
    logger._log = label;
    // No clear button is set here: the logger has to start with a label alone.
    Frames(1);
    Logger::Log("first");
    EXPECT_EQ(Storage::Read("log.txt"), "authored\n0 :: first\n");

    // A folder where the file should be: the append and the rewrite both fail.
    ASSERT_TRUE(Storage::Remove("log.txt"));
    std::filesystem::create_directory(Storage::PathOf("log.txt"));
    Logger::Log("lost on disk");
    Logger::Log("lost again");
    EXPECT_TRUE(console.Contains("log.txt"));
    std::filesystem::remove(Storage::PathOf("log.txt"));

    // With the folder gone, this one call has to bring the two lost entries to disk too. They kept
    // their numbers 1 and 2 although their writes failed.
    Logger::Log("back");
    const std::string expected = "authored\n0 :: first\n1 :: lost on disk\n2 :: lost again\n3 :: back\n";
    EXPECT_EQ(label->text, expected);
    EXPECT_EQ(Storage::Read("log.txt"), expected);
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
    // A message with no logger to take it uses up no number.
    EXPECT_EQ(Logger::logEntries(), 0);
    EXPECT_TRUE(console.Lines().empty());
}

} // namespace
