#pragma once

#include <filesystem>
#include <string>

namespace Fenwold {

// Pictures of the frame: the bound framebuffer read back and written as an opaque RGB PNG.
struct Screenshot {
    // Reads widthPx × heightPx from the lower-left corner of the framebuffer now bound for
    // reading and writes `file` (its folder made when missing). False with `error`
    // naming the file when it cannot be written.
    static bool Save(const std::filesystem::path& file, int widthPx, int heightPx, std::string& error);
    // "fenwold-YYYYMMDD-HHMMSS.png" in `folder`, with "-2", "-3"… when one of that second exists.
    static std::filesystem::path NewFileIn(const std::filesystem::path& folder);
};

} // namespace Fenwold
