#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Fenwold {

// One content file's reader: the input stands for that file (`file`, one of
// ContentLoader::Files or ui.json) among the other shipped files, read as the content
// loader reads a folder. Any bytes give messages, never a crash, and every message names
// the file it is about; a value a reader used without checking it (an exception caught by
// the loader's last guard) is a fault too.
class ContentFileFuzz {
public:
    static std::optional<std::string> Check(std::string_view file, std::string_view bytes);
};

} // namespace Fenwold
