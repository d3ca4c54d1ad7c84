#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace Fenwold {

// Puts a data folder in the state a recording started from: save.json and save.json.bak
// exactly as the recording holds them (absent where it says none). A player's file that
// differs is never lost: it is moved aside as `<name>.before-replay-YYYYMMDD-HHMMSS` and
// one line says so.
class ReplayFolder {
public:
    // False with a one-line `error` when the folder cannot be made or written.
    static bool Restore(const std::filesystem::path& folder, const std::optional<std::string>& save,
                        const std::optional<std::string>& backup, std::ostream& notes, std::string& error);
};

} // namespace Fenwold
