#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Fenwold {

// A fingerprint of a content folder, so a recording can tell whether it is replayed on the
// content it was made with: 64-bit FNV-1a over every .json file below the folder, in the
// order of their paths, each path and its bytes. Sixteen hex digits; nothing when a file
// cannot be read.
class ContentHash {
public:
    static std::optional<std::string> Of(const std::filesystem::path& folder);
};

} // namespace Fenwold
