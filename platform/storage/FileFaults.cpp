/*
 * Puts itself between callers and the current call table. Construction saves a copy of the table
 * and replaces its entries with lambdas that ask Fails first and otherwise forward to the saved
 * calls. Fails logs the call and walks the rules. Calls that take only a descriptor are matched by
 * file name through a map that open fills and close empties. Destruction puts the saved table
 * back, so nested instances must end in reverse order.
 */
#include "platform/storage/FileFaults.h"

#include <cerrno>
#include <filesystem>

namespace Fenwold {

namespace {
std::string FileNameOf(const char* path) {
    return path ? std::filesystem::path(path).filename().string() : std::string();
}
} // namespace

FileFaults::FileFaults() : _previous(FileCalls::Current()) {
    FileCalls& calls = FileCalls::Current();
    calls.open = [this](const char* path, int flags, mode_t mode) {
        const std::string name = FileNameOf(path);
        int error = 0;
        if (Fails(Call::Open, name, error)) {
            errno = error;
            return -1;
        }
        const int fd = _previous.open(path, flags, mode);
        if (fd >= 0) {
            // Only a successful open is remembered, under its last path component:
            // "data/save.json" matches a rule for "save.json".
            _open[fd] = name;
        }
        return fd;
    };
    calls.read = [this](int fd, void* buffer, std::size_t size) -> ssize_t {
        int error = 0;
        if (Fails(Call::Read, NameOf(fd), error)) {
            errno = error;
            return error == 0 ? 0 : -1;
        }
        return _previous.read(fd, buffer, size);
    };
    calls.write = [this](int fd, const void* bytes, std::size_t size) -> ssize_t {
        int error = 0;
        if (Fails(Call::Write, NameOf(fd), error)) {
            errno = error;
            return error == 0 ? 0 : -1;
        }
        return _previous.write(fd, bytes, size);
    };
    calls.fsync = [this](int fd) {
        int error = 0;
        if (Fails(Call::Fsync, NameOf(fd), error)) {
            errno = error;
            return -1;
        }
        return _previous.fsync(fd);
    };
    calls.close = [this](int fd) {
        // The name is copied before the entry goes, because the rules still need it after the real
        // close, when the system may reuse the number.
        const std::string name = NameOf(fd);
        _open.erase(fd);
        int error = 0;
        // A failed close still releases the descriptor, as on Linux.
        const int result = _previous.close(fd);
        if (Fails(Call::Close, name, error)) {
            errno = error;
            return -1;
        }
        return result;
    };
    calls.fstat = [this](int fd, struct stat* info) {
        int error = 0;
        if (Fails(Call::Fstat, NameOf(fd), error)) {
            errno = error;
            return -1;
        }
        return _previous.fstat(fd, info);
    };
    calls.rename = [this](const char* from, const char* to) {
        int error = 0;
        if (Fails(Call::Rename, FileNameOf(to), error)) {
            errno = error;
            return -1;
        }
        return _previous.rename(from, to);
    };
    calls.unlink = [this](const char* path) {
        int error = 0;
        if (Fails(Call::Unlink, FileNameOf(path), error)) {
            errno = error;
            return -1;
        }
        return _previous.unlink(path);
    };
}

FileFaults::~FileFaults() {
    FileCalls::Current() = _previous;
}

void FileFaults::Add(Rule rule) {
    // The count starts at zero here, so calls made before the rule was added do not use up its
    // skip.
    _rules.push_back(Active{std::move(rule), 0});
}

int FileFaults::Count(Call call, std::string_view name) const {
    int count = 0;
    for (const Made& made : _made) {
        if (made.call == call && (name.empty() || made.name == name)) {
            ++count;
        }
    }
    return count;
}

bool FileFaults::Fails(Call call, const std::string& name, int& error) {
    _made.push_back(Made{call, name});
    // Every rule counts every call it matches, whether or not an earlier rule failed it.
    bool fails = false;
    for (Active& active : _rules) {
        const Rule& rule = active.rule;
        if (rule.call != call || (!rule.name.empty() && rule.name != name)) {
            continue;
        }
        // The index is zero-based: with skip 1 and times 2, index 0 goes through, 1 and 2 fail,
        // and 3 goes through again. When several rules would fail one call, the first added
        // supplies the error.
        const int index = active.seen++;
        if (!fails && index >= rule.skip && (rule.times < 0 || index < rule.skip + rule.times)) {
            error = rule.error;
            fails = true;
        }
    }
    return fails;
}

std::string FileFaults::NameOf(int fd) const {
    const auto it = _open.find(fd);
    // A descriptor not opened through this table has an empty name, so only rules without a name
    // match it.
    return it == _open.end() ? std::string() : it->second;
}

} // namespace Fenwold
