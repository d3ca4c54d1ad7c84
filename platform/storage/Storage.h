#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Fenwold {

// The persistent data folder and whole-file access inside it. Names are plain file
// names ("save.json"); a name with a folder part or "..", or an empty one, is refused.
//
//   Storage::SetDataFolder(dir);           // once, at start (--data-dir)
//   Storage::Write("save.json", bytes);    // atomic replace
//   auto bytes = Storage::Read("save.json");
class Storage {
public:
    // The folder used when none was set: $XDG_DATA_HOME/fenwold when that is an absolute
    // path, else ~/.local/share/fenwold.
    static std::filesystem::path DefaultDataFolder();
    // Sets the folder and creates it when missing. Returns false when it cannot be made.
    static bool SetDataFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& DataFolder();

    static std::filesystem::path PathOf(std::string_view name);
    static bool Exists(std::string_view name);
    // The whole file, or nothing when it is missing or unreadable.
    static std::optional<std::string> Read(std::string_view name);
    // Replaces the file atomically: the bytes go to a temporary file in the same folder,
    // which is then renamed over the old one, so a crash leaves either the old or the new
    // content, never a torn file. Returns false (and says why on the console) on failure.
    static bool Write(std::string_view name, std::string_view bytes);
    // Adds bytes at the end of the file, creating it when missing.
    static bool Append(std::string_view name, std::string_view bytes);
    // Renames a file inside the folder, replacing the target. False when `from` is missing.
    static bool Rename(std::string_view from, std::string_view to);
    static bool Remove(std::string_view name);

    static bool IsValidName(std::string_view name);

private:
    static std::filesystem::path& Folder();
};

} // namespace Fenwold
