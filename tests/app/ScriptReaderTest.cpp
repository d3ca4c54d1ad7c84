#include "app/ScriptReader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace Fenwold;

namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* out) {
    *out << c.name;
}

class ScriptEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(ScriptEscapeTest, KeepsPrintableTextAndWritesEveryOtherByteAsAnEscape) {
    EXPECT_EQ(ScriptReader::Escape(GetParam().text), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptEscapeTest,
    ::testing::Values(
        EscapeCase{"PlainText", "tap WinScreen.roulette.stopBtn 'x' #1",
                   "tap WinScreen.roulette.stopBtn 'x' #1"},
        EscapeCase{"Utf8Characters", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x89",
                   "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x89"},
        EscapeCase{"TerminalSequences", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        EscapeCase{"LineBreaksAndTabs", "a\tb\r\nc", "a\\tb\\r\\nc"},
        EscapeCase{"NulAndDelete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        // U+009B is a control sequence introducer to some terminals.
        EscapeCase{"C1ControlInUtf8",
                   "\xc2\x9b"
                   "2J",
                   "\\xc2\\x9b2J"},
        EscapeCase{"StrayAndCutOffBytes", "\xff\x80 \xe2\x82", "\\xff\\x80 \\xe2\\x82"},
        EscapeCase{"OverlongAndSurrogate", "\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads every line of `text`; "<too long>" stands for a refused line, after which reading stops.
std::vector<std::string> ReadLines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    std::string line;
    bool tooLong = false;
    while (ScriptReader::ReadLine(in, line, tooLong)) {
        lines.push_back(line);
    }
    if (tooLong) {
        lines.push_back("<too long>");
    }
    return lines;
}

TEST(ScriptReaderTest, ReadsLinesUpToTheLengthBoundAndALastLineWithoutItsLineFeed) {
    const std::string longest(ScriptReader::MaxLineLength, 'x');
    EXPECT_EQ(ReadLines("frames 1\n\nstate"), (std::vector<std::string>{"frames 1", "", "state"}));
    EXPECT_EQ(ReadLines("state\n"), std::vector<std::string>{"state"});
    EXPECT_EQ(ReadLines(""), std::vector<std::string>{});
    EXPECT_EQ(ReadLines(longest + "\nquit\n"), (std::vector<std::string>{longest, "quit"}));
    EXPECT_EQ(ReadLines("state\n" + longest + "x\nquit\n"),
              (std::vector<std::string>{"state", "<too long>"}));
}

} // namespace
