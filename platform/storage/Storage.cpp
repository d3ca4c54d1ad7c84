#include "platform/storage/Storage.h"

#include "platform/core/Console.h"
#include "platform/storage/FileCalls.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Fenwold {

namespace {

// Bounds on retries: a signal storm or a device that takes no bytes must not spin forever.
constexpr int MaxInterrupts = 16;
constexpr int MaxStalls = 3;

int OpenRetrying(const char* path, int flags, mode_t mode) {
    for (int interrupts = 0;; ++interrupts) {
        const int fd = FileCalls::Current().open(path, flags, mode);
        if (fd >= 0 || errno != EINTR || interrupts == MaxInterrupts) {
            return fd;
        }
    }
}

// Keeps errno of the failure that matters: a close after it must not overwrite it.
void CloseKeepingErrno(int fd) {
    const int saved = errno;
    FileCalls::Current().close(fd);
    errno = saved;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    int interrupts = 0;
    int stalls = 0;
    while (left > 0) {
        const ssize_t n = FileCalls::Current().write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR && ++interrupts <= MaxInterrupts) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            // No progress and no error: a full device can answer this way. Never loop on it.
            if (++stalls > MaxStalls) {
                errno = ENOSPC;
                return false;
            }
            continue;
        }
        interrupts = 0;
        stalls = 0;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes the folder's entries, so that a rename made in it survives a power loss.
bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // Some file systems cannot flush a folder (EINVAL): nothing more can be done there.
    const bool synced = FileCalls::Current().fsync(fd) == 0 || errno == EINVAL;
    if (!synced) {
        CloseKeepingErrno(fd);
        return false;
    }
    FileCalls::Current().close(fd);
    return true;
}

void Complain(const char* what, const std::filesystem::path& path) {
    Console::Error(std::string("storage: cannot ") + what + " " + path.string() + ": " +
                   std::strerror(errno));
}

} // namespace

std::filesystem::path Storage::DefaultDataFolder() {
    // The base-directory rules ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "fenwold";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "fenwold";
}

std::filesystem::path& Storage::Folder() {
    static std::filesystem::path folder;
    return folder;
}

bool Storage::SetDataFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        Console::Error("storage: cannot use data folder " + folder.string() + ": " + ec.message());
        return false;
    }
    Folder() = folder;
    // A process killed in a write leaves its temporary behind; the name it would have
    // written is whole either way (the rename had not happened), so the temporary is only
    // litter. A folder of that name is not ours to remove.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        if (name.size() > 4 && name.ends_with(".tmp") && !entry.is_directory(typeError)) {
            FileCalls::Current().unlink(entry.path().c_str());
        }
    }
    return true;
}

const std::filesystem::path& Storage::DataFolder() {
    if (Folder().empty()) {
        SetDataFolder(DefaultDataFolder());
    }
    return Folder();
}

bool Storage::IsValidName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::filesystem::path Storage::PathOf(std::string_view name) {
    return DataFolder() / std::string(name);
}

bool Storage::Exists(std::string_view name) {
    if (!IsValidName(name)) {
        return false;
    }
    return ::access(PathOf(name).c_str(), F_OK) == 0;
}

std::optional<std::string> Storage::Read(std::string_view name) {
    ReadResult result = ReadFile(name);
    if (!result) {
        return std::nullopt;
    }
    return std::move(result.bytes);
}

Storage::ReadResult Storage::ReadFile(std::string_view name, std::size_t limit) {
    using Status = ReadResult::Status;
    ReadResult result;
    if (!IsValidName(name)) {
        result.error = EINVAL;
        return result;
    }
    FileCalls& calls = FileCalls::Current();
    const std::filesystem::path path = PathOf(name);
    // Non-blocking, so that a pipe named like the file cannot hold the open until a writer
    // comes; no controlling terminal from a device.
    const int fd = OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) {
        result.error = errno;
        result.status = errno == ENOENT ? Status::Missing
                        : (errno == ELOOP || errno == ENXIO || errno == ENODEV || errno == EISDIR)
                            ? Status::NotAFile
                            : Status::Failed;
        return result;
    }
    struct stat info {};
    if (calls.fstat(fd, &info) != 0) {
        result.error = errno;
        CloseKeepingErrno(fd);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        calls.close(fd);
        result.status = Status::NotAFile;
        return result;
    }
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > limit) {
        calls.close(fd);
        result.status = Status::TooLarge;
        return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[8192];
    int interrupts = 0;
    for (;;) {
        const ssize_t n = calls.read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR && ++interrupts <= MaxInterrupts) {
                continue;
            }
            result.error = errno;
            CloseKeepingErrno(fd);
            result.bytes.clear();
            return result;
        }
        if (n == 0) {
            break;
        }
        interrupts = 0;
        // The file may grow while it is read: the limit holds for what is read, not only
        // for the size it had when opened.
        if (result.bytes.size() + static_cast<std::size_t>(n) > limit) {
            calls.close(fd);
            result.bytes.clear();
            result.status = Status::TooLarge;
            return result;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    calls.close(fd);
    result.status = Status::Ok;
    return result;
}

bool Storage::Write(std::string_view name, std::string_view bytes, Durability durability) {
    if (!IsValidName(name)) {
        Console::Error("storage: refused file name '" + std::string(name) + "'");
        return false;
    }
    FileCalls& calls = FileCalls::Current();
    const std::filesystem::path path = PathOf(name);
    std::filesystem::path temp = path;
    temp += ".tmp";
    // A temporary left by a process that died is replaced; a new file is made each time
    // (never following a link, never opening a pipe), so whatever stood there cannot
    // take the bytes or hold the write.
    calls.unlink(temp.c_str());
    constexpr int create = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = OpenRetrying(temp.c_str(), create, 0644);
    if (fd < 0 && errno == EEXIST && MoveAside(temp)) {
        // What unlink could not remove (a folder) would block every write for good.
        fd = OpenRetrying(temp.c_str(), create, 0644);
    }
    if (fd < 0) {
        Complain("create", temp);
        return false;
    }
    // Cached writes skip the flush: the save is written at the end of every frame that
    // changed it, and a flush costs a thousand times the write. The rename still means a
    // crashed process leaves the old or the new file, never a torn one.
    const bool durable = durability == Durability::Durable;
    if (!WriteAll(fd, bytes) || (durable && calls.fsync(fd) != 0)) {
        Complain("write", temp);
        CloseKeepingErrno(fd);
        calls.unlink(temp.c_str());
        return false;
    }
    if (calls.close(fd) != 0) {
        Complain("write", temp);
        calls.unlink(temp.c_str());
        return false;
    }
    if (calls.rename(temp.c_str(), path.c_str()) != 0) {
        Complain("replace", path);
        calls.unlink(temp.c_str());
        return false;
    }
    if (durable && !SyncFolder(path.parent_path())) {
        // The new content is in place, only not yet certain to survive a power loss.
        Complain("flush the folder of", path);
        return false;
    }
    return true;
}

bool Storage::MoveAside(const std::filesystem::path& path) {
    // Bounded: past a thousand, the last name is tried and the write fails if it is taken.
    std::filesystem::path aside;
    for (int n = 1; n <= 1000; ++n) {
        aside = path;
        aside += ".aside-" + std::to_string(n);
        if (::access(aside.c_str(), F_OK) != 0) {
            break;
        }
    }
    if (FileCalls::Current().rename(path.c_str(), aside.c_str()) != 0) {
        return false;
    }
    Console::Warning("storage: " + path.string() + " stood in the way of writes; moved aside as " +
                     aside.filename().string());
    return true;
}

bool Storage::Append(std::string_view name, std::string_view bytes) {
    if (!IsValidName(name)) {
        Console::Error("storage: refused file name '" + std::string(name) + "'");
        return false;
    }
    const std::filesystem::path path = PathOf(name);
    // Never through a link, as a write never is: the data folder's files are its own.
    const int fd =
        OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        Complain("open", path);
        return false;
    }
    const bool written = WriteAll(fd, bytes);
    if (!written) {
        CloseKeepingErrno(fd);
    }
    if (!written || FileCalls::Current().close(fd) != 0) {
        Complain("append to", path);
        return false;
    }
    return true;
}

bool Storage::Rename(std::string_view from, std::string_view to) {
    if (!IsValidName(from) || !IsValidName(to)) {
        return false;
    }
    return FileCalls::Current().rename(PathOf(from).c_str(), PathOf(to).c_str()) == 0;
}

bool Storage::Remove(std::string_view name) {
    if (!IsValidName(name)) {
        return false;
    }
    return FileCalls::Current().unlink(PathOf(name).c_str()) == 0;
}

} // namespace Fenwold
