#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Fenwold {

// File helpers shared by the content readers.
class ContentFiles {
public:
    // The name messages use for a content folder: its last component ("content" for
    // "./content/"), so that a message reads "content/levels.json: …" wherever it lives.
    static std::string FolderLabel(const std::filesystem::path& dir);
    // The whole file, or nothing when it cannot be opened or read.
    static std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
};

} // namespace Fenwold
