/*
 * Creates a uniquely named folder on request and deletes its tree on destruction.
 */
#include "app/TemporaryFolder.h"

#include <stdlib.h>

namespace Fenwold {

namespace fs = std::filesystem;

TemporaryFolder::~TemporaryFolder() {
    // Stays empty until Make succeeds.
    if (!_path.empty()) {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
}

bool TemporaryFolder::Make(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (!::mkdtemp(pattern.data())) {
        return false;
    }
    _path = pattern;
    return true;
}

} // namespace Fenwold
