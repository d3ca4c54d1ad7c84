/*
 * Computes one hash for a folder in two passes: it first gathers and sorts the relative paths of
 * the .json files, then mixes each file's path, length and bytes into a running 64-bit value. A
 * failed walk or an unreadable file gives nothing rather than a partial hash.
 */
#include "app/ContentHash.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace Fenwold {

namespace {

constexpr std::uint64_t Offset = 14695981039346656037ull;
constexpr std::uint64_t Prime = 1099511628211ull;

void Mix(std::uint64_t& hash, const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        // Without the unsigned cast, a byte from 0x80 up could sign-extend and flip the upper 56
        // bits too.
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= Prime;
    }
}

} // namespace

std::optional<std::string> ContentHash::Of(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") {
            // Relative, with forward slashes, so the folder's own location does not affect the
            // hash.
            files.push_back(it->path().lexically_relative(folder).generic_string());
        }
    }
    if (error) {
        return std::nullopt;
    }
    // Directory iteration has no fixed order, and the hash depends on order.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = Offset;
    for (const std::string& name : files) {
        std::ifstream in(folder / name, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            return std::nullopt;
        }
        // The path and the length first, so moving bytes between files changes the hash.
        Mix(hash, name.c_str(), name.size() + 1);
        const std::string length = std::to_string(bytes.size()) + ":";
        Mix(hash, length.data(), length.size());
        Mix(hash, bytes.data(), bytes.size());
    }
    // Sixteen digits and the terminator.
    char text[17] = {};
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(text);
}

} // namespace Fenwold
