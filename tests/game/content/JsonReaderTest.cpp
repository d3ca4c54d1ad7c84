/*
 * Checks reading JSON in two stages. Parse turns text into a document, or into an empty optional
 * when it refuses the text, and appends its messages to the caller's list. A JsonReader then walks
 * the document by field name and list index, and its typed reads append to the same list and
 * return false when they fail. A message holds the file name, the path to the value and the
 * reason. The lists are mostly compared whole, so wording, order and number of messages all count.
 */
#include "game/content/JsonReader.h"

#include <gtest/gtest.h>

namespace Fenwold {
namespace {

TEST(JsonReaderTest, RepeatedFieldsAreReportedWhereTheyAre) {
    std::vector<std::string> errors;
    // Names are compared within one object only. The "k" in two list elements and the "e" inside
    // "f" are therefore no repeats, which leaves a[2].b and c.d.e. Repeats are reported, yet the
    // document is still returned.
    const auto document = JsonReader::Parse(R"({
        "a": [1, {"x": [2, [3, 4]]}, {"b": 1, "b": 2}],
        "c": {"d": {"e": 1, "f": {"e": 0}, "e": 2}},
        "a2": [{"k": 1}, {"k": 2}]
    })",
                                            "f.json", errors);
    ASSERT_TRUE(document.has_value());
    const std::vector<std::string> expected = {"f.json: a[2].b: duplicate field",
                                               "f.json: c.d.e: duplicate field"};
    EXPECT_EQ(errors, expected);
}

TEST(JsonReaderTest, ValuesBelowAMissingOrMistypedValueAddNoFurtherErrors) {
    std::vector<std::string> errors;
    const auto document = JsonReader::Parse(R"({"stats": 3, "list": [ {"n": "x"} ]})", "f.json", errors);
    ASSERT_TRUE(document.has_value());
    const JsonReader root(*document, "f.json", errors);

    // No read below may write to this variable: it has to hold 7 after the failed reads and also
    // after the Optional read of an absent field.
    int value = 7;
    EXPECT_FALSE(root["stats"].ExpectObject());
    EXPECT_FALSE(root["stats"].Required("damage", value));
    EXPECT_FALSE(root["missing"].ExpectObject());
    EXPECT_FALSE(root["missing"]["deeper"].Read(value));
    // The parent is a real object here, so the wrong type of "n" itself is reported, unlike the
    // fields asked for below "stats" and "missing".
    EXPECT_FALSE(root["list"][0].Required("n", value));
    // list[3] is absent, and the reader of an absent value reports it (ExpectObject); its
    // fields stay silent.
    EXPECT_FALSE(root["list"][3].Required("n", value));
    // Absence is a success for Optional: it returns true, adds no message and leaves the value
    // alone.
    EXPECT_TRUE(root.Optional("absent", value));
    EXPECT_EQ(value, 7);

    // Six calls fail above but only three messages result, one for each value that is itself wrong
    // or missing.
    const std::vector<std::string> expected = {
        "f.json: stats: expected an object",
        "f.json: missing: missing required field",
        "f.json: list[0].n: expected an integer",
    };
    EXPECT_EQ(errors, expected);
}

TEST(JsonReaderTest, IntegersOutsideTheirRangeAreRefused) {
    std::vector<std::string> errors;
    // "big" lies above the largest int, 2147483647, and "huge" is the largest unsigned 64-bit
    // number, which would become -1 if it were simply narrowed. Both have to be caught before the
    // conversion, and the message shows the number as written.
    const auto document = JsonReader::Parse(
        R"({"big": 3000000000, "huge": 18446744073709551615, "neg": -4, "ok": 12})", "f.json", errors);
    ASSERT_TRUE(document.has_value());
    const JsonReader root(*document, "f.json", errors);

    int value = 0;
    EXPECT_FALSE(root.Required("big", value));
    EXPECT_FALSE(root.Required("huge", value));
    // A range with one number has only a lower limit, which also changes the wording to "at
    // least". Limits are inclusive: 12 fails against 0 to 10 and passes against 0 to 12.
    EXPECT_FALSE(root.Required("neg", value, JsonReader::IntRange{0}));
    EXPECT_FALSE(root.Required("ok", value, JsonReader::IntRange{0, 10}));
    EXPECT_TRUE(root.Required("ok", value, JsonReader::IntRange{0, 12}));
    EXPECT_EQ(value, 12);

    const std::vector<std::string> expected = {
        "f.json: big: expected an integer from -2147483648 to 2147483647, got 3000000000",
        "f.json: huge: expected an integer from -2147483648 to 2147483647, got 18446744073709551615",
        "f.json: neg: expected an integer of at least 0, got -4",
        "f.json: ok: expected an integer from 0 to 10, got 12",
    };
    EXPECT_EQ(errors, expected);
}

TEST(JsonReaderTest, SyntaxErrorsGiveLineAndColumnAndCommentsAreAllowed) {
    std::vector<std::string> errors;
    EXPECT_TRUE(JsonReader::Parse("// levels\n{ /* n */ \"a\": 1 }", "f.json", errors).has_value());
    EXPECT_TRUE(errors.empty());

    EXPECT_FALSE(JsonReader::Parse("{\n  \"a\": 1,\n  \"b\": tru\n}", "f.json", errors).has_value());
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 tests for a prefix. The broken word stands on the third line of the
    // text; the column number that follows is not compared.
    EXPECT_EQ(errors[0].rfind("f.json: line 3, column ", 0), 0u) << errors[0];
}

// Nesting `depth` lists or objects deep, with the value `inner` at the bottom.
std::string Nested(std::size_t depth, bool objects, const std::string& inner = "1") {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        // Each level adds one opening piece here and one closing piece below, so depth 2 with
        // lists gives "[[1]]".
        text += objects ? "{\"k\": " : "[";
    }
    text += inner;
    for (std::size_t i = 0; i < depth; ++i) {
        text += objects ? "}" : "]";
    }
    return text;
}

// The name serves as the gtest name, and the message is compared with the whole error list, so a
// refused document must give exactly one error.
struct NestingCase {
    const char* name;
    std::size_t depth;
    bool objects;
    // Empty when the document is accepted.
    std::string message;
};

void PrintTo(const NestingCase& c, std::ostream* out) {
    *out << c.name;
}

class JsonNestingTest : public ::testing::TestWithParam<NestingCase> {};

TEST_P(JsonNestingTest, DocumentsNestedPastTheLimitAreRefusedByThePathWhereTheyGoTooDeep) {
    const NestingCase& c = GetParam();
    std::vector<std::string> errors;
    const auto document = JsonReader::Parse(Nested(c.depth, c.objects), "f.json", errors);
    if (c.message.empty()) {
        EXPECT_TRUE(document.has_value());
        // gtest evaluates the streamed text only when the check fails, which means the list holds
        // an entry, so front() is not called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
        EXPECT_FALSE(document.has_value());
        EXPECT_EQ(errors, std::vector<std::string>{c.message});
    }
}

// MaxDepth itself is accepted and one level more is refused. The messages spell out 100 and the
// first eight path steps followed by dots, so changing the limit or the shortening means changing
// them too. The very deep cases must end in an ordinary error and not exhaust the call stack.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonNestingTest,
    ::testing::Values(
        NestingCase{"ListsAtTheLimit", JsonReader::MaxDepth, false, ""},
        NestingCase{"ObjectsAtTheLimit", JsonReader::MaxDepth, true, ""},
        NestingCase{"ListsOnePastTheLimit", JsonReader::MaxDepth + 1, false,
                    "f.json: [0][0][0][0][0][0][0][0]...: nested deeper than 100 lists and objects"},
        NestingCase{"Lists5000Deep", 5000, false,
                    "f.json: [0][0][0][0][0][0][0][0]...: nested deeper than 100 lists and objects"},
        NestingCase{"Objects100000Deep", 100000, true,
                    "f.json: k.k.k.k.k.k.k.k...: nested deeper than 100 lists and objects"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonReaderTest, ANumberTooLargeForADoubleIsNamedByItsField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A double reaches only about 1.8e308, so these numbers do not fit. A number at the top of the
    // document has no path, and its message goes straight from the file name to the reason.
    const Case cases[] = {
        {R"({"a": {"b": 1e400}})", "f.json: a.b: number out of range: 1e400"},
        {R"({"list": [1, 2, -1e999, 4]})", "f.json: list[2]: number out of range: -1e999"},
        {"1e400", "f.json: number out of range: 1e400"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(JsonReader::Parse(c.text, "f.json", errors).has_value()) << c.text;
        EXPECT_EQ(errors, std::vector<std::string>{c.message});
    }
}

} // namespace
} // namespace Fenwold
