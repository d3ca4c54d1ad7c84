#pragma once

// Readable, stable names for the cases of a parameterised test, so a failure can be read
// and run again by name (`--gtest_filter='Table/LocalClockParse.Parses/2024_02_29T23_59'`).
//
//   INSTANTIATE_TEST_SUITE_P(Table, Moves, ::testing::ValuesIn(cases), Testing::NameOfCase());
//   void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }   // beside the case
//
// A case type also gets a PrintTo beside it: without one the listing shows its bytes.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Fenwold::Testing {

// `text` as a test name: letters and digits are kept, each run of anything else becomes
// one '_' (none at either end), a leading '-' on a number reads "Minus"; "Empty" when
// nothing is left. ("2024-02-29T23:59" → "2024_02_29T23_59", "-2" → "Minus2")
inline std::string CaseName(std::string_view text) {
    std::string name;
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (keep) {
            if (gap && !name.empty()) {
                name += '_';
            }
            name += c;
            gap = false;
        } else if (c == '-' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' &&
                   (name.empty() || gap)) {
            if (gap && !name.empty()) {
                name += '_';
            }
            name += "Minus";
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

// A number as a test name ("7", "Minus2").
inline std::string CaseName(long long number) {
    return number < 0 ? "Minus" + std::to_string(-number) : std::to_string(number);
}

// The name generator of a table whose cases carry a `name`.
struct NameOfCase {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(std::string_view(info.param.name));
    }
};

} // namespace Fenwold::Testing
