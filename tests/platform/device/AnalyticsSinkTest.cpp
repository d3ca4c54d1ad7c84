#include "platform/device/AnalyticsSink.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace Fenwold;
namespace fs = std::filesystem;

namespace {

class AnalyticsSinkTest : public ::testing::Test {
protected:
    AnalyticsSinkTest() {
        std::string pattern = (fs::path(::testing::TempDir()) / "fenwold-analytics-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        EXPECT_TRUE(Storage::SetDataFolder(folder));
    }
    ~AnalyticsSinkTest() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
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
    ASSERT_TRUE(
        AnalyticsSink::Report({{"event", "note"}, {"text", "two\nlines"}, {"nested", {{"a", {1, 2}}}}}));
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]), (nlohmann::json{{"event", "level_start"}, {"level", 3}}));
    EXPECT_EQ(nlohmann::json::parse(lines[1])["text"], "two\nlines");
    EXPECT_TRUE(Storage::Read(AnalyticsSink::FileName)->ends_with("}\n"));
}

TEST_F(AnalyticsSinkTest, TextThatIsNotUtf8IsWrittenNotThrown) {
    nlohmann::json report{{"event", "name"}, {"value", std::string("bad \xff\xfe byte")}};
    bool written = false;
    EXPECT_NO_THROW(written = AnalyticsSink::Report(report));
    EXPECT_TRUE(written);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "name");
}
