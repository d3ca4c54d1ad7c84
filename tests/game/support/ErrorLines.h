#pragma once

#include <string>
#include <vector>

namespace Fenwold::Testing {

// A list of messages for a failure's text: each on a line of its own.
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

// The same, each line indented under the failure's first line.
inline std::string Indented(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

} // namespace Fenwold::Testing
