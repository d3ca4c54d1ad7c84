#pragma once

#include <cstddef>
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
//
// Every file call goes through FileCalls::Current(). Nothing in the folder can hang or
// exhaust a call: only regular files are read, up to a size limit; a pipe, a device or a
// link to one is refused; interrupted and stalled calls are retried a bounded number of
// times, then fail.
class Storage {
public:
    // What a read found.
    struct ReadResult {
        enum class Status {
            Ok,       // `bytes` holds the whole file
            Missing,  // no file of that name
            NotAFile, // a folder, pipe, device, socket or a link loop: nothing to read
            TooLarge, // longer than the limit asked for
            Failed,   // the system refused or failed the read; `error` holds errno
        };
        Status status = Status::Failed;
        std::string bytes;
        int error = 0;

        explicit operator bool() const { return status == Status::Ok; }
    };
    // Whether a write waits for the disk. A cached write survives the process dying; a
    // durable one also survives the machine losing power once Write returns (the file
    // and the folder entry are flushed), at the cost of waiting for the device.
    enum class Durability { Cached, Durable };

    static constexpr std::size_t DefaultReadLimit = std::size_t(64) << 20;

    // The folder used when none was set: $XDG_DATA_HOME/fenwold when that is an absolute
    // path, else ~/.local/share/fenwold.
    static std::filesystem::path DefaultDataFolder();
    // Sets the folder and creates it when missing, and removes the temporary files
    // ("<name>.tmp", not folders) a process killed in a Write left there. Returns false when
    // the folder cannot be made.
    static bool SetDataFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& DataFolder();

    static std::filesystem::path PathOf(std::string_view name);
    static bool Exists(std::string_view name);
    // The whole file, or nothing when it is missing, unreadable or not a regular file.
    static std::optional<std::string> Read(std::string_view name);
    // The whole file of at most `limit` bytes, or why there is none. Says nothing on the
    // console: the caller knows what a missing or failed file means.
    static ReadResult ReadFile(std::string_view name, std::size_t limit = DefaultReadLimit);
    // Replaces the file atomically: the bytes go to a temporary file in the same folder,
    // which is then renamed over the old one, so a crash leaves either the old or the new
    // content, never a torn file. Returns false (and says why on the console) on failure;
    // the old content is then left as it was. Whatever stands at the temporary's name is
    // replaced; a folder there is moved aside ("<name>.tmp.aside-N") with a warning.
    static bool Write(std::string_view name, std::string_view bytes,
                      Durability durability = Durability::Cached);
    // Adds bytes at the end of the file, creating it when missing; never through a link
    // (false then).
    static bool Append(std::string_view name, std::string_view bytes);
    // Renames a file inside the folder, replacing the target. False when `from` is missing.
    static bool Rename(std::string_view from, std::string_view to);
    static bool Remove(std::string_view name);

    static bool IsValidName(std::string_view name);

private:
    static std::filesystem::path& Folder();
    // Renames `path` to a free "<path>.aside-N" and says so; false when it cannot.
    static bool MoveAside(const std::filesystem::path& path);
};

} // namespace Fenwold
