#include "game/content/ContentFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Fenwold {

std::string ContentFiles::FolderLabel(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(dir, error).lexically_normal();
    if (error) {
        full = dir.lexically_normal();
    }
    // A trailing slash leaves the last component empty, so "/data/content/" is first cut to
    // "/data/content".
    if (!full.has_filename()) {
        full = full.parent_path();
    }
    const std::string name = full.filename().string();
    return name.empty() ? dir.string() : name;
}

std::optional<std::string> ContentFiles::ReadWholeFile(const std::filesystem::path& path, std::size_t most) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    // At most one byte past the limit: enough for the reader to say the file is too large,
    // without holding all of a huge one.
    std::string text;
    char chunk[65536];
    while (stream && text.size() <= most) {
        stream.read(
            chunk, static_cast<std::streamsize>(std::min<std::size_t>(sizeof chunk, most + 1 - text.size())));
        text.append(chunk, static_cast<std::size_t>(stream.gcount()));
    }
    if (stream.bad()) {
        return std::nullopt;
    }
    return text;
}

} // namespace Fenwold
