#pragma once

#include <cstddef>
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
    // The largest content file read; the shipped files are tens of kilobytes.
    static constexpr std::size_t MaxFileSize = std::size_t(16) << 20;
    // The whole file, or nothing when it cannot be opened or read; of a file longer than
    // `most` bytes only the first most + 1 (enough to tell it is too long).
    static std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                                    std::size_t most = MaxFileSize);
};

} // namespace Fenwold
