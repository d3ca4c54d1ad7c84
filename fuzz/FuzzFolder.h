#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Fenwold {

// A fresh, empty folder for one input, under a temporary folder of the process (in memory
// where /dev/shm can be written, so a harness that writes files is not held up by a disk),
// removed with everything in it when the object goes.
class FuzzFolder {
public:
    FuzzFolder();
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    void Write(std::string_view name, std::string_view bytes) const;
    // Every regular file in the folder, name and bytes, in name order.
    std::vector<std::pair<std::string, std::string>> Files() const;

private:
    std::filesystem::path _path;
};

} // namespace Fenwold
