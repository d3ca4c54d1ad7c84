/*
 * Checks how desktop settings are saved to and loaded from a JSON file, and how a window size is
 * parsed from text. The file tests each get a fresh temporary folder and cover the round trip, the
 * ways a save can fail, and a table of broken files that must load with one warning and otherwise
 * usable values. The size tests need no folder and have their own fixture.
 */
#include "platform/desktop/DesktopSettings.h"
#include "platform/support/CaseNames.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;

class DesktopSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fenwold-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The "fenwold" folder is not created here, so a test starts without it and a save has to
        // make it. Tests that need it earlier create it themselves.
        file = root / "fenwold" / "desktop.json";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, ignored);
        // The folder that one test locks is an empty child of root, so write access to root is
        // enough to remove it. Passing an error code keeps a failed cleanup from throwing.
        fs::remove_all(root, ignored);
    }
    void Write(const std::string& text) const {
        fs::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Load reads it.
        std::ofstream(file) << text;
    }
    fs::path root;
    fs::path file;
};

TEST_F(DesktopSettingsFile, MissingFileGivesTheDefaultsSilently) {
    std::vector<std::string> warnings;
    const DesktopSettings s = DesktopSettings::Load(file, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(s.width, 0);
    // The position is optional rather than zero by default, since 0 and negative values are real
    // positions.
    EXPECT_FALSE(s.x.has_value());
    EXPECT_FALSE(s.fullscreen);
    EXPECT_TRUE(s.vsync);
    EXPECT_EQ(s.frameCap, 60);
    EXPECT_TRUE(s.sounds);
    EXPECT_TRUE(s.vibration);
}

TEST_F(DesktopSettingsFile, SavedSettingsComeBackWhole) {
    // Each field whose default the test above pins gets a different value here, so one that Save
    // or Load dropped would come back as its default and fail.
    DesktopSettings s;
    s.width = 600;
    s.height = 1000;
    s.x = -40; // a display left of the main one
    s.y = 20;
    s.fullscreen = true;
    s.vsync = false;
    s.frameCap = 144;
    s.sounds = false;
    s.vibration = false;
    std::string error;
    ASSERT_TRUE(s.Save(file, error)) << error;
    std::vector<std::string> warnings;
    const DesktopSettings back = DesktopSettings::Load(file, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(back.width, 600);
    EXPECT_EQ(back.height, 1000);
    EXPECT_EQ(back.x, -40);
    EXPECT_EQ(back.y, 20);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_FALSE(back.vsync);
    EXPECT_EQ(back.frameCap, 144);
    EXPECT_FALSE(back.sounds);
    EXPECT_FALSE(back.vibration);
    // Nothing of the temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(DesktopSettingsFile, SaveIntoAFolderItMayNotWriteSaysWhere) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into any folder";
    }
    fs::create_directories(file.parent_path());
    // Read and execute still let the folder be listed and entered; only creating a file in it is
    // refused.
    fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(DesktopSettings().Save(file, error));
    EXPECT_NE(error.find(file.parent_path().string()), std::string::npos) << error;
}

TEST_F(DesktopSettingsFile, SaveWhereAFileStandsForTheFolderFails) {
    // A plain file holds the name of the parent folder, so the folder cannot be made.
    std::ofstream(root / "fenwold") << "not a folder";
    std::string error;
    EXPECT_FALSE(DesktopSettings().Save(file, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(DesktopSettingsFile, AFolderWhereTheFileGoesIsNotWrittenOverAndLeavesNoTemporary) {
    fs::create_directories(file);
    std::string error;
    EXPECT_FALSE(DesktopSettings().Save(file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(file));
    // The single entry expected is the desktop.json folder itself; a leftover temporary would make
    // it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

// A broken file: each value it cannot use keeps its default and is named, the rest is kept.
struct BrokenCase {
    std::string name;
    // The text written to disk, not a path; the fixture's own member called file is the path.
    std::string file;
    std::string named; // in the warning
    int width;
    bool fullscreen;
    int frameCap;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopSettingsBroken : public DesktopSettingsFile, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(DesktopSettingsBroken, KeepsTheDefaultAndNamesTheField) {
    const BrokenCase& c = GetParam();
    Write(c.file);
    std::vector<std::string> warnings;
    const DesktopSettings s = DesktopSettings::Load(file, warnings);
    // Each row holds one fault, so a second warning would mean that a good value was refused as
    // well.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.named), std::string::npos) << warnings[0];
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.fullscreen, c.fullscreen);
    EXPECT_EQ(s.frameCap, c.frameCap);
}

// Width and height stand or fall together: "half a size" gives width 500 without a height, so
// width falls back to 0 while fullscreen stays true. A bad flag does not touch the size:
// fullscreen 1 is a number, so it becomes false and width 500 is kept. Text that is not a JSON
// object loses everything.
const BrokenCase BrokenCases[] = {
    {"not json", "{\"width\": 5", "not a settings record", 0, false, 60},
    {"a list", "[1, 2]", "not a settings record", 0, false, 60},
    {"size of the wrong type", R"({"width": "big", "height": 900, "fullscreen": true})", "width", 0, true,
     60},
    {"size too small", R"({"width": 10, "height": 900, "frameCap": 30})", "width", 0, false, 30},
    {"half a size", R"({"width": 500, "fullscreen": true})", "width and height", 0, true, 60},
    {"fullscreen not a flag", R"({"width": 500, "height": 900, "fullscreen": 1})", "fullscreen", 500, false,
     60},
    {"frame cap past its range", R"({"frameCap": 100000})", "frameCap", 0, false, 60},
};
INSTANTIATE_TEST_SUITE_P(Table, DesktopSettingsBroken, ::testing::ValuesIn(BrokenCases),
                         Testing::NameOfCase());

struct SizeCase {
    std::string name; // the text parsed
    bool ok;
    int width;
    int height;
};
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopSettingsSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(DesktopSettingsSize, ParsesOnlyAWholeSizeInRange) {
    const SizeCase& c = GetParam();
    // -1 is no possible size, so finding it afterwards proves that a refused text left both
    // outputs untouched.
    int w = -1;
    int h = -1;
    EXPECT_EQ(DesktopSettings::ParseSize(c.name, w, h), c.ok);
    EXPECT_EQ(w, c.ok ? c.width : -1);
    EXPECT_EQ(h, c.ok ? c.height : -1);
}

// The pair 64x64 and 63x640 marks the lower limit of a side. The zeros in the refused rows are
// never compared, as the test expects -1 there.
const SizeCase SizeCases[] = {
    {"540x960", true, 540, 960}, {"1080X1920", true, 1080, 1920},
    {"64x64", true, 64, 64},     {"63x640", false, 0, 0},
    {"540x", false, 0, 0},       {"x960", false, 0, 0},
    {"540x960x2", false, 0, 0},  {"-540x960", false, 0, 0},
    {"540 x 960", false, 0, 0},  {"99999x960", false, 0, 0},
    {"", false, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Table, DesktopSettingsSize, ::testing::ValuesIn(SizeCases), Testing::NameOfCase());

} // namespace
} // namespace Fenwold
