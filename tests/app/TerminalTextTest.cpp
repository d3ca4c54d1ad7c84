/*
 * Checks how text is made fit for a terminal: printable characters, whole UTF-8 ones included,
 * pass unchanged, and every other byte becomes a visible escape. Each table row pairs an input
 * with its exact output, and one test body runs once per row.
 */
#include "app/TerminalText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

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

class TerminalEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(TerminalEscapeTest, KeepsPrintableTextAndWritesEveryOtherByteAsAnEscape) {
    EXPECT_EQ(TerminalText::Escape(GetParam().text), GetParam().escaped);
}

// The NUL row gives a length of 4, since a string built from the bare literal would stop at the
// NUL. The C1 row splits its literal because the 2 would otherwise be read as part of the hex
// escape.
INSTANTIATE_TEST_SUITE_P(
    Table, TerminalEscapeTest,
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

} // namespace
