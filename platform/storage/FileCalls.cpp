/*
 * Fills a table with lambdas that forward straight to the operating system, and keeps the one
 * process-wide table that callers reach through a reference and may overwrite.
 */
#include "platform/storage/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace Fenwold {

FileCalls FileCalls::System() {
    FileCalls calls;
    calls.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    calls.read = [](int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); };
    calls.write = [](int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); };
    calls.fsync = [](int fd) { return ::fsync(fd); };
    calls.close = [](int fd) { return ::close(fd); };
    calls.fstat = [](int fd, struct stat* info) { return ::fstat(fd, info); };
    calls.rename = [](const char* from, const char* to) { return std::rename(from, to); };
    calls.unlink = [](const char* path) { return ::unlink(path); };
    return calls;
}

FileCalls& FileCalls::Current() {
    // Built on the first call. Assigning to the returned reference swaps the calls for every later
    // user until something assigns again.
    static FileCalls calls = System();
    return calls;
}

} // namespace Fenwold
