#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace Fenwold {

// The system calls Storage makes, in one table that can be replaced: the real calls by
// default, or wrappers that fail a chosen call (FileFaults) to test what the game does on
// a full disk, a failing device or a folder it may not write, on the real file system.
// Each entry has the system call's signature and sets errno as it does.
struct FileCalls {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, void* buffer, std::size_t size)> read;
    std::function<ssize_t(int fd, const void* bytes, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(int fd, struct stat* info)> fstat;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;

    // The real system calls.
    static FileCalls System();
    // The table Storage calls through. Replace it only between Storage calls, on the main
    // thread; put the old one back when done.
    static FileCalls& Current();
};

} // namespace Fenwold
