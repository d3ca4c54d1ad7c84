/*
 * Runs AnalyticsSink against real files: reports go in through Report, and come back either as raw
 * text lines or as the parsed objects of ReadAll. The fixture points Storage at a new temporary
 * folder for each test, so a test starts with no reports. Disk failures are played by swapping the
 * sink's write call through SetFileCalls, a setting that outlasts a single test and has to be put
 * back. The later tests start from a file already damaged or replaced by a link.
 */
#include "platform/device/AnalyticsSink.h"
#include "platform/core/Console.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Fenwold;
namespace fs = std::filesystem;

namespace {

class AnalyticsSinkTest : public ::testing::Test {
protected:
    AnalyticsSinkTest() {
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable string, and
        // the path copies the result before the string goes.
        std::string pattern = (fs::path(::testing::TempDir()) / "fenwold-analytics-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        // EXPECT, because a constructor cannot use the ASSERT macros, which return a value-less
        // return.
        EXPECT_TRUE(Storage::SetDataFolder(folder));
    }
    ~AnalyticsSinkTest() override {
        // Repeated here because a failed ASSERT leaves a test before its own reset, and the next
        // test would inherit the failing write.
        AnalyticsSink::SetFileCalls({});
        // With an error code the removal cannot throw, which in a destructor would end the whole
        // test run.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // A missing file gives no lines. An unterminated last line counts like any other, so the count
    // alone does not prove a closing newline.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(Storage::Read(AnalyticsSink::FileName).value_or(""));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    fs::path folder;
};

} // namespace

TEST_F(AnalyticsSinkTest, WritesOneJsonObjectALine) {
    ASSERT_TRUE(AnalyticsSink::Report({{"event", "level_start"}, {"level", 3}}));
    // The line break inside the text has to be written escaped; raw, it would split this report
    // and make three lines.
    ASSERT_TRUE(
        AnalyticsSink::Report({{"event", "note"}, {"text", "two\nlines"}, {"nested", {{"a", {1, 2}}}}}));
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]), (nlohmann::json{{"event", "level_start"}, {"level", 3}}));
    EXPECT_EQ(nlohmann::json::parse(lines[1])["text"], "two\nlines");
    EXPECT_TRUE(Storage::Read(AnalyticsSink::FileName)->ends_with("}\n"));
}

TEST_F(AnalyticsSinkTest, TextThatIsNotUtf8IsWrittenNotThrown) {
    // The bytes FF and FE never occur in UTF-8, and the JSON library's default dump throws on
    // them.
    nlohmann::json report{{"event", "name"}, {"value", std::string("bad \xff\xfe byte")}};
    bool written = false;
    EXPECT_NO_THROW(written = AnalyticsSink::Report(report));
    EXPECT_TRUE(written);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "name");
}

namespace {

// A disk that fills up part-way through the next write: the real write of the first half
// of the bytes, then the short count, as write(2) reports it.
ssize_t WriteHalfThenDiskFull(int fd, const void* bytes, std::size_t size) {
    // No errno comes with a short count, so a caller that looks only for -1 would take this for
    // success.
    return ::write(fd, bytes, size / 2);
}

ssize_t WriteNothingDiskFull(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

struct FailedWriteCase {
    const char* name;
    ssize_t (*write)(int, const void*, std::size_t);
};

// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const FailedWriteCase& c, std::ostream* out) {
    *out << c.name;
}

class AnalyticsFailedWriteTest : public AnalyticsSinkTest,
                                 public ::testing::WithParamInterface<FailedWriteCase> {};

} // namespace

TEST_P(AnalyticsFailedWriteTest, LeavesTheFileAsItWasAndTheNextReportWhole) {
    ASSERT_TRUE(AnalyticsSink::Report({{"event", "level_start"}, {"level", "1"}}));
    const std::string before = Storage::Read(AnalyticsSink::FileName).value();

    AnalyticsSink::SetFileCalls({GetParam().write});
    {
        Console::Capture console;
        EXPECT_FALSE(AnalyticsSink::Report({{"event", "level_finish"}, {"level", "1"}, {"score", 250}}));
        EXPECT_TRUE(console.Contains("analytics.jsonl")) << "the failure is told";
    }
    // In the ShortWrite case half a line did reach the file, so equality means Report took those
    // bytes back out.
    EXPECT_EQ(Storage::Read(AnalyticsSink::FileName), before);

    AnalyticsSink::SetFileCalls({});
    ASSERT_TRUE(AnalyticsSink::Report({{"event", "level_start"}, {"level", "2"}}));
    const std::vector<nlohmann::json> reports = AnalyticsSink::ReadAll();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], (nlohmann::json{{"event", "level_start"}, {"level", "2"}}));
    // ReadAll passes over torn lines, so only the raw count would reveal a leftover fragment.
    EXPECT_EQ(Lines().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, AnalyticsFailedWriteTest,
                         ::testing::Values(FailedWriteCase{"ShortWrite", WriteHalfThenDiskFull},
                                           FailedWriteCase{"NothingWritten", WriteNothingDiskFull}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsSinkTest, ALineTornByACrashIsSkippedAndEndedBeforeTheNextReport) {
    // What a process killed in the middle of a write leaves: a whole report, then half of one.
    ASSERT_TRUE(Storage::Write(AnalyticsSink::FileName,
                               "{\"event\":\"level_start\",\"level\":\"1\"}\n{\"event\":\"level_fin"));
    const std::vector<nlohmann::json> whole = {{{"event", "level_start"}, {"level", "1"}}};
    EXPECT_EQ(AnalyticsSink::ReadAll(), whole);

    ASSERT_TRUE(AnalyticsSink::Report({{"event", "level_start"}, {"level", "2"}}));
    const std::vector<nlohmann::json> reports = AnalyticsSink::ReadAll();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1]["level"], "2");
    // The torn text stays on a line of its own: nothing is thrown away but nothing is merged.
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "{\"event\":\"level_fin");
}

// A link planted at the reports' name must not turn them onto a file elsewhere: the file is
// opened as the save is, never through a link.
TEST_F(AnalyticsSinkTest, ALinkInPlaceOfTheFileIsNotFollowed) {
    // Named after the unique folder but placed beside it, so the fixture's cleanup does not reach
    // it and the test removes it itself.
    const fs::path outside = folder.parent_path() / (folder.filename().string() + "-outside.txt");
    { std::ofstream(outside) << "mine\n"; }
    fs::create_symlink(outside, folder / AnalyticsSink::FileName);
    Console::Capture capture;
    EXPECT_FALSE(AnalyticsSink::Report({{"event", "level_start"}}));
    EXPECT_TRUE(capture.Contains("analytics: cannot open"));
    std::ifstream in(outside);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "mine\n");
    fs::remove(outside);
}
