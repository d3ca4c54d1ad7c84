#include "platform/device/AnalyticsSink.h"

#include "platform/core/Console.h"
#include "platform/storage/Storage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace Fenwold {

namespace {

AnalyticsSink::FileCalls& Calls() {
    static AnalyticsSink::FileCalls calls;
    return calls;
}

ssize_t WriteOnce(int fd, const void* bytes, std::size_t size) {
    auto write = Calls().write ? Calls().write : ::write;
    for (;;) {
        const ssize_t n = write(fd, bytes, size);
        // Interrupted before anything was written: nothing to undo, try again.
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

// True when the file is empty or ends with a line feed.
bool EndsWithLineFeed(int fd, off_t size) {
    char last = '\n';
    return size <= 0 || (::pread(fd, &last, 1, size - 1) == 1 && last == '\n');
}

} // namespace

void AnalyticsSink::SetFileCalls(FileCalls calls) {
    Calls() = calls;
}

bool AnalyticsSink::Report(const nlohmann::json& report) {
    // A string that is not UTF-8 (a player-given name) must not throw out of a report:
    // bad bytes are written as U+FFFD.
    std::string line = report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::filesystem::path path = Storage::PathOf(FileName);
    // Never through a link: a link planted in the data folder must not get the reports.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Console::Error("analytics: cannot open " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    // Read and write: the last byte tells whether the file ends a line.
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (!EndsWithLineFeed(fd, size)) {
        // The last report was cut short by a crash: end its line so this one stands alone.
        line.insert(0, 1, '\n');
    }
    const ssize_t written = WriteOnce(fd, line.data(), line.size());
    bool ok = written == static_cast<ssize_t>(line.size());
    if (!ok) {
        const int error = written < 0 ? errno : ENOSPC;
        // A short write (a full disk) would leave a torn line: take its bytes back off.
        if (written > 0 && size >= 0 && ::ftruncate(fd, size) != 0) {
            Console::Error("analytics: cannot cut a torn report off " + path.string());
        }
        Console::Error("analytics: cannot append to " + path.string() + ": " + std::strerror(error));
    }
    if (::close(fd) != 0 && ok) {
        Console::Error("analytics: cannot close " + path.string() + ": " + std::strerror(errno));
        ok = false;
    }
    return ok;
}

std::vector<nlohmann::json> AnalyticsSink::ReadAll() {
    return Parse(Storage::Read(FileName).value_or(""));
}

std::vector<nlohmann::json> AnalyticsSink::Parse(std::string_view text) {
    std::vector<nlohmann::json> reports;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json report = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
        if (report.is_object()) {
            reports.push_back(std::move(report));
        }
    }
    return reports;
}

} // namespace Fenwold
