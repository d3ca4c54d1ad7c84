#pragma once

#include <string>
#include <string_view>

namespace Fenwold {

// Text from a script or a content file, made safe to print on a terminal.
class TerminalText {
public:
    // `text` with every control byte, DEL and byte that is not part of a UTF-8 character
    // written as \xNN (tab, line feed and carriage return as \t, \n, \r), so an echoed line
    // can neither move the terminal's cursor nor change its colours. Printable ASCII and
    // UTF-8 characters stay as they are.
    static std::string Escape(std::string_view text);
};

} // namespace Fenwold
