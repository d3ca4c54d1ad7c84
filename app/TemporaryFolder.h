#pragma once

#include <filesystem>
#include <string>

namespace Fenwold {

// A fresh folder under the system's temporary folder, removed with everything in it when
// this goes; a replay with no data folder of its own plays there.
class TemporaryFolder {
public:
    TemporaryFolder() = default;
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    // Makes the folder; false when it cannot.
    bool Make(const std::string& prefix);
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace Fenwold
