/*
 * Checks how a "ring" object in JSON text becomes Ring::Settings, and what is reported when it is
 * malformed. Both tests go through ReadRing, which parses the text, reads the ring and gathers
 * errors from both steps in one list. One test covers a ring with its fields set and an empty one
 * that keeps the defaults. The other runs a table of faulty rings, each paired with text its error
 * must contain.
 */
#include "game/content/RingJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace Fenwold;

namespace {

// The flag starts false, so text that fails to parse counts as a failed read with the settings
// left at their defaults.
struct RingRead {
    bool ok = false;
    Ring::Settings settings;
    std::vector<std::string> errors;
};

// The path is only a label that the messages begin with; no file is opened. An early return leaves
// the parse errors in the result.
RingRead ReadRing(const std::string& text) {
    RingRead result;
    std::optional<JsonReader::Json> document = JsonReader::Parse(text, "content/arenas.json", result.errors);
    if (!document) {
        return result;
    }
    JsonReader root(*document, "content/arenas.json", result.errors);
    result.ok = RingJson::Read(root["ring"], result.settings);
    return result;
}

TEST(RingJson, ReadsEveryField) {
    const RingRead r = ReadRing(R"({"ring": {"resolution": 64, "radiusIn": 0.25, "radiusOut": 0.45,
        "offset": [0.5, 0.4], "filterMode": "point", "wrapMode": "mirror",
        "gradient": [[0, [1, 0, 0]], [1, [1, 0, 0, 0]]]}})");
    // front() on an empty vector is undefined, so the message is picked only when there is an
    // error to show.
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front());
    EXPECT_EQ(r.settings.resolution, 64);
    EXPECT_EQ(r.settings.radiusIn, 0.25f);
    // The expected values are float literals on purpose. 0.45 has no exact binary form, so a
    // comparison with the double 0.45 would fail.
    EXPECT_EQ(r.settings.radiusOut, 0.45f);
    EXPECT_EQ(r.settings.offset, glm::vec2(0.5f, 0.4f));
    EXPECT_EQ(r.settings.filterMode, Texture::FilterMode::Point);
    EXPECT_EQ(r.settings.textureWrapMode, Texture::WrapMode::Mirror);
    ASSERT_EQ(r.settings.gradient.keys.size(), 2u);
    EXPECT_EQ(r.settings.gradient.keys[0].color, glm::vec4(1, 0, 0, 1)) << "three channels are opaque";
    // Both keys are red, with alpha 1 at time 0 and alpha 0 at time 1, so halfway only the alpha
    // has moved, to 0.5.
    EXPECT_EQ(r.settings.gradient.Evaluate(0.5f), glm::vec4(1, 0, 0, 0.5f));

    const RingRead empty = ReadRing(R"({"ring": {}})");
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.settings.resolution, 128);
}

struct ErrorCase {
    const char* name;
    const char* ring;
    const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

class RingJsonErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Each case gives only the ring's value, wrapped here into a whole document. The errors are joined
// before the search, so further errors or a different order do not fail a case.
TEST_P(RingJsonErrorTest, NamesTheFileTheFieldAndWhatWasExpected) {
    const RingRead r = ReadRing(std::string(R"({"ring": )") + GetParam().ring + "}");
    EXPECT_FALSE(r.ok);
    std::string all;
    for (const std::string& e : r.errors) {
        all += e + "\n";
    }
    EXPECT_NE(all.find(GetParam().message), std::string::npos) << all;
}

// With both radii given, the fault is put on radiusOut; with radiusIn 0.6 alone, on radiusIn, the
// field actually written. Two keys at 0.5 show that times must strictly increase. Indices count
// from zero: gradient[0][1][1] is the first key, its colour, the second channel, where the 2
// stands.
INSTANTIATE_TEST_SUITE_P(
    Table, RingJsonErrorTest,
    ::testing::Values(
        ErrorCase{"ResolutionTooSmall", R"({"resolution": 1})",
                  "content/arenas.json: ring.resolution: expected an integer from 2 to 4096, got 1"},
        ErrorCase{"ResolutionTooLarge", R"({"resolution": 8192})",
                  "ring.resolution: expected an integer from 2"},
        ErrorCase{"RadiiTheWrongWayRound", R"({"radiusIn": 0.5, "radiusOut": 0.3})",
                  "ring.radiusOut: expected radiusOut larger than radiusIn"},
        ErrorCase{"InnerRadiusPastTheDefaultOuter", R"({"radiusIn": 0.6})",
                  "ring.radiusIn: expected radiusOut larger than radiusIn"},
        ErrorCase{"OffsetOfOneNumber", R"({"offset": [0.5]})",
                  "ring.offset: expected a list of two numbers [x, y]"},
        ErrorCase{"UnknownFilter", R"({"filterMode": "nearest"})",
                  "ring.filterMode: expected one of \"point\", \"bilinear\", \"trilinear\", got \"nearest\""},
        ErrorCase{"UnknownWrap", R"({"wrapMode": "border"})", "ring.wrapMode: expected one of \"repeat\""},
        ErrorCase{"EmptyGradient", R"({"gradient": []})", "ring.gradient: expected at least one key"},
        ErrorCase{"GradientKeysOutOfOrder", R"({"gradient": [[0.5, [1, 1, 1]], [0.5, [0, 0, 0]]]})",
                  "ring.gradient[1][0]: expected keys in increasing time order"},
        ErrorCase{"GradientColourOutOfRange", R"({"gradient": [[0, [1, 2, 1]]]})",
                  "ring.gradient[0][1][1]: expected a number from 0 to 1, got 2"},
        ErrorCase{"MisspelledField", R"({"radiusInner": 0.2})", "ring.radiusInner: unknown field"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
