#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace Fenwold {

// Text for an SVG picture: the few characters that would break its markup escaped.
inline std::string SvgEscape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A coordinate with one decimal.
inline std::string SvgNum(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

// A round figure at or above `value` (a few steps a decade), for the axis labels.
inline int SvgNiceCeiling(int value) {
    long long decade = 1;
    while (decade * 10 <= value) {
        decade *= 10;
    }
    for (const long long tenths : {10LL, 12LL, 15LL, 20LL, 25LL, 30LL, 40LL, 50LL, 60LL, 80LL, 100LL}) {
        if (tenths * decade >= 10LL * value) {
            return int(std::min<long long>(tenths * decade / 10, 2147483647LL));
        }
    }
    return value;
}

} // namespace Fenwold
