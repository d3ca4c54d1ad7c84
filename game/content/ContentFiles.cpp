/*
 * Names content folders for messages and loads whole files, reporting failure through return
 * values.
 */
#include "game/content/ContentFiles.h"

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

std::optional<std::string> ContentFiles::ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    // The source stream is tested, not text: an empty file sets text's fail bit, yet is a valid
    // empty result.
    if (stream.bad()) {
        return std::nullopt;
    }
    return text.str();
}

} // namespace Fenwold
