/*
 * Sends each line to the innermost live capture, or to stderr when there is none. Captures must
 * end in reverse order, since each puts back the one it found.
 */
#include "platform/core/Console.h"

#include <cstdio>

namespace Fenwold {

void Console::Write(Level level, std::string_view text) {
    if (_capture) {
        _capture->_lines.push_back({level, std::string(text)});
        return;
    }
    const char* tag = level == Level::Error ? "error" : (level == Level::Warning ? "warning" : "info");
    // The view need not be null-terminated, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

Console::Capture::Capture() : _previous(Console::_capture) {
    Console::_capture = this;
}

Console::Capture::~Capture() {
    Console::_capture = _previous;
}

bool Console::Capture::Contains(std::string_view fragment) const {
    for (const Line& line : _lines) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace Fenwold
