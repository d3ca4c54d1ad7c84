#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Fenwold {

// The script line reader: the input is a whole script. Lines come back as they were, none
// longer than the limit; words are the line's text between white space, before any `#`;
// every count and time that frames, wait and until accept is inside its bounds, at the
// shortest, the default and the longest frame length.
class ScriptLineFuzz {
public:
    static std::optional<std::string> Check(std::string_view bytes);
};

} // namespace Fenwold
