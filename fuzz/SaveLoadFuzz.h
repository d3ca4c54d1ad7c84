#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Fenwold {

// The save load in a data folder: the input is save.json, and, after a 0xFF byte, the
// back-up save.json.bak. After a load and the write that follows it, neither file's bytes
// are gone from the folder unless nothing was lost (a record read as written, whose keys the
// new file keeps), no temporary file is left, and a save.json that was written holds the
// record the game plays on.
class SaveLoadFuzz {
public:
    // The byte that divides save.json from the back-up in an input.
    static constexpr char BackUpMark = '\xff';

    static std::optional<std::string> Check(std::string_view bytes);
};

} // namespace Fenwold
