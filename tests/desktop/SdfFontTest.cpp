#include "platform/desktop/SdfFont.h"
#include "platform/support/CaseNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Fenwold {
namespace {

struct Utf8Case {
    std::string name;
    std::string bytes;
    std::u32string expected;
};
void PrintTo(const Utf8Case& c, std::ostream* out) {
    *out << c.name;
}

class SdfFontUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(SdfFontUtf8, DecodesOrReplacesEachCharacter) {
    EXPECT_EQ(SdfFont::DecodeUtf8(GetParam().bytes), GetParam().expected);
}

// A broken sequence gives one U+FFFD for each byte that cannot be used: E2 82 at the end gives
// two, and C3 before a bracket gives one and keeps the bracket. The split literal stops the
// compiler from reading the b as a further hex digit of \x80.
const Utf8Case Utf8Cases[] = {
    {"ascii", "Lv 3", U"Lv 3"},
    {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", U"\u00E9\u20AC"},
    {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
    {"lone continuation",
     "a\x80"
     "b",
     U"a\uFFFDb"},
    {"cut short at the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
    {"bad continuation", "\xC3(", U"\uFFFD("},
};
INSTANTIATE_TEST_SUITE_P(Table, SdfFontUtf8, ::testing::ValuesIn(Utf8Cases), Testing::NameOfCase());

class SdfFontDejaVu : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(font.Load(FENWOLD_FONT_FILE, error)) << error;
    }
    SdfFont font;
};

TEST_F(SdfFontDejaVu, LinesScaleWithTheirSizeAndGlyphsAreMadeOnce) {
    float small = 0.0f;
    float large = 0.0f;
    const auto a = font.Layout("LEVEL 12", 32.0f, &small);
    // Taking the flag also clears it, which is why the second layout can be seen to add nothing.
    EXPECT_TRUE(font.TakeChanged());
    const std::size_t glyphs = font.glyphCount();
    const auto b = font.Layout("LEVEL 12", 96.0f, &large);
    // The same characters again: nothing new for the atlas.
    EXPECT_FALSE(font.TakeChanged());
    EXPECT_EQ(font.glyphCount(), glyphs);
    ASSERT_EQ(a.size(), 7u); // the space draws nothing
    ASSERT_EQ(b.size(), a.size());
    EXPECT_NEAR(large, 3.0f * small, 0.01f * large);
    EXPECT_GT(small, 32.0f * 3.0f);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(b[i].max.x - b[i].min.x, 3.0f * (a[i].max.x - a[i].min.x), 0.5f);
        // Glyphs sit on the baseline: capitals and digits reach above it, not far below.
        EXPECT_GT(a[i].max.y, 20.0f);
        EXPECT_GT(a[i].min.y, -8.0f);
        EXPECT_LT(a[i].uvMin.x, a[i].uvMax.x);
    }
}

TEST_F(SdfFontDejaVu, GlyphsLandInTheAtlas) {
    font.Layout("0", 48.0f);
    std::size_t inked = 0;
    for (std::uint8_t v : font.atlas()) {
        inked += v >= 128 ? 1 : 0;
    }
    // A "0" at 48 px covers some hundred pixels inside its edge.
    EXPECT_GT(inked, 100u);
}

TEST(SdfFontFile, AFileThatIsNotAFontIsNamed) {
    SdfFont font;
    std::string error;
    EXPECT_FALSE(font.Load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    // Drawing with no font is empty, not a crash.
    EXPECT_TRUE(font.Layout("abc", 20.0f).empty());
}

// The rasteriser trusts its input: an empty or cut-short file is refused by name before it
// is handed over, and the font then draws nothing.
TEST(SdfFontFile, AnEmptyOrTruncatedFontIsRefused) {
    std::ifstream whole(FENWOLD_FONT_FILE, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4096u);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "fenwold-sdf-cut.ttf";
    for (const std::string& content :
         {std::string(), bytes.substr(0, 4096), bytes.substr(0, bytes.size() - 1)}) {
        std::ofstream(path, std::ios::binary) << content;
        SdfFont font;
        std::string error;
        EXPECT_FALSE(font.Load(path, error)) << content.size() << " bytes";
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_TRUE(font.Layout("abc", 20.0f).empty());
    }
    std::filesystem::remove(path);
}

} // namespace
} // namespace Fenwold
