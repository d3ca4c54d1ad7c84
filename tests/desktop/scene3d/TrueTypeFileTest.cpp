/*
 * Checks that the font loader takes the shipped font and refuses damaged ones with an error naming
 * the file. Each damaged case is handed the real font's bytes and returns the bad ones, which go
 * to a temporary file that the test loads and the teardown deletes. The last test reuses one
 * object for a good load and then a failed one.
 */
#include "platform/desktop/scene3d/TrueTypeFile.h"
#include "platform/desktop/scene3d/FontAtlas.h"
#include "platform/support/CaseNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty vector, which the size check in SetUp catches.
Bytes ShippedFont() {
    std::ifstream in(FontAtlas::DefaultPath(), std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A font file made from the real one, each broken one way the rasteriser would read past.
struct BrokenFontCase {
    std::string name;
    std::function<Bytes(Bytes)> make;
};
void PrintTo(const BrokenFontCase& c, std::ostream* out) {
    *out << c.name;
}

// The short cuts follow the font layout, a 12-byte header and then 16 bytes per table record: 11
// bytes end one short of the header, and 40 end inside the second record (bytes 28 to 43).
const BrokenFontCase BrokenFonts[] = {
    {"Empty", [](Bytes) { return Bytes(); }},
    {"ShorterThanItsHeader", [](Bytes b) { return Bytes(b.begin(), b.begin() + 11); }},
    {"CutInsideTheTableDirectory", [](Bytes b) { return Bytes(b.begin(), b.begin() + 40); }},
    {"CutAfterFourKilobytes", [](Bytes b) { return Bytes(b.begin(), b.begin() + 4096); }},
    {"LastByteMissing", [](Bytes b) { return Bytes(b.begin(), b.end() - 1); }},
    {"NoTables",
     [](Bytes b) {
         // Bytes 4 and 5 hold the table count.
         b[4] = b[5] = 0;
         return b;
     }},
    {"CollectionTag",
     [](Bytes b) {
         b[0] = 't', b[1] = 't', b[2] = 'c', b[3] = 'f';
         return b;
     }},
    {"TextFile",
     [](Bytes) {
         const std::string text = "not a font at all";
         return Bytes(text.begin(), text.end());
     }},
};

class BrokenFontFile : public ::testing::TestWithParam<BrokenFontCase> {
protected:
    void SetUp() override {
        _path =
            fs::temp_directory_path() / ("fenwold-font-" + std::to_string(std::random_device{}()) + ".ttf");
        const Bytes whole = ShippedFont();
        // The cases cut at up to 4096 bytes without a bounds check, so a shorter font must stop
        // here.
        ASSERT_GT(whole.size(), 4096u) << FontAtlas::DefaultPath();
        const Bytes broken = GetParam().make(whole);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the test loads it.
        std::ofstream(_path, std::ios::binary)
            .write(reinterpret_cast<const char*>(broken.data()), std::streamsize(broken.size()));
    }
    void TearDown() override { fs::remove(_path); }

    fs::path _path;
};

// Refused with the file's name, before the rasteriser sees a byte of it; under the
// address sanitizer a read past the end would stop the test.
TEST_P(BrokenFontFile, IsRefusedByName) {
    TrueTypeFile file;
    std::string error;
    EXPECT_FALSE(file.Load(_path, error));
    EXPECT_FALSE(file.loaded());
    EXPECT_NE(error.find(_path.string()), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenFontFile, ::testing::ValuesIn(BrokenFonts), Testing::NameOfCase());

TEST(TrueTypeFile, LoadsTheShippedFontAndForgetsItOnAFailedLoad) {
    TrueTypeFile file;
    std::string error;
    ASSERT_TRUE(file.Load(FontAtlas::DefaultPath(), error)) << error;
    EXPECT_TRUE(file.loaded());
    // Glyph index 0 means the font has no such character.
    EXPECT_NE(stbtt_FindGlyphIndex(&file.info(), 'A'), 0);
    EXPECT_FALSE(file.Load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
    EXPECT_FALSE(file.loaded()) << "a failed load leaves nothing of the font before it";
}

} // namespace
} // namespace Fenwold
