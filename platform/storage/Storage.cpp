#include "platform/storage/Storage.h"

#include "platform/core/Console.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Fenwold {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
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
    if (!IsValidName(name)) {
        return std::nullopt;
    }
    const std::filesystem::path path = PathOf(name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool Storage::Write(std::string_view name, std::string_view bytes) {
    if (!IsValidName(name)) {
        Console::Error("storage: refused file name '" + std::string(name) + "'");
        return false;
    }
    const std::filesystem::path path = PathOf(name);
    std::filesystem::path temp = path;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Complain("create", temp);
        return false;
    }
    // No fsync: the save is rewritten on every hit in a fight, and a sync costs a
    // thousand times the write. The rename still means a crashed process leaves the old
    // or the new file, never a torn one (and ext4 flushes a file renamed over another).
    const bool written = WriteAll(fd, bytes);
    if (::close(fd) != 0 || !written) {
        Complain("write", temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Complain("replace", path);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool Storage::Append(std::string_view name, std::string_view bytes) {
    if (!IsValidName(name)) {
        Console::Error("storage: refused file name '" + std::string(name) + "'");
        return false;
    }
    const std::filesystem::path path = PathOf(name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Complain("open", path);
        return false;
    }
    const bool written = WriteAll(fd, bytes);
    if (::close(fd) != 0 || !written) {
        Complain("append to", path);
        return false;
    }
    return true;
}

bool Storage::Rename(std::string_view from, std::string_view to) {
    if (!IsValidName(from) || !IsValidName(to)) {
        return false;
    }
    return ::rename(PathOf(from).c_str(), PathOf(to).c_str()) == 0;
}

bool Storage::Remove(std::string_view name) {
    if (!IsValidName(name)) {
        return false;
    }
    return ::unlink(PathOf(name).c_str()) == 0;
}

} // namespace Fenwold
