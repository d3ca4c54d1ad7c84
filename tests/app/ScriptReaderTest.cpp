/*
 * Checks how ScriptReader::ReadLine splits a stream into lines and refuses one past MaxLineLength,
 * by gathering its results into a vector that the test compares whole.
 */
#include "app/ScriptReader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace Fenwold;

namespace {

// Reads every line of `text`; "<too long>" stands for a refused line, after which reading stops.
std::vector<std::string> ReadLines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    std::string line;
    bool tooLong = false;
    while (ScriptReader::ReadLine(in, line, tooLong)) {
        lines.push_back(line);
    }
    // ReadLine returns false both at the end of the input and at a refused line, so the flag tells
    // the two apart.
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
    // One character past the bound ends the reading, so "quit" is not in the result.
    EXPECT_EQ(ReadLines("state\n" + longest + "x\nquit\n"),
              (std::vector<std::string>{"state", "<too long>"}));
}

} // namespace
