/*
 * Gives each input its own numbered directory under one base directory that is made on first use
 * and shared by the process. Construction takes the next number and destruction removes that
 * directory with its files.
 */
#include "fuzz/FuzzFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Fenwold {

namespace {

std::filesystem::path MakeBase() {
    std::error_code error;
    std::filesystem::path parent = "/dev/shm";
    if (::access(parent.c_str(), W_OK) != 0) {
        parent = std::filesystem::temp_directory_path(error);
    }
    std::string pattern = (parent / "fenwold-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's writable buffer, and the changed
    // pattern is the path returned.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("fuzz: no temporary folder");
        std::abort();
    }
    return pattern;
}

struct Base {
    std::filesystem::path path = MakeBase();
    long next = 0;
    // Runs at a normal exit only; std::abort skips the destructors of statics, so the base
    // directory then stays.
    ~Base() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

Base& TheBase() {
    static Base base;
    return base;
}

} // namespace

FuzzFolder::FuzzFolder() {
    Base& base = TheBase();
    // Numbers are not reused, so files left by a failed removal cannot turn up in a later input's
    // folder.
    _path = base.path / std::to_string(base.next++);
    std::filesystem::create_directory(_path);
}

FuzzFolder::~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void FuzzFolder::Write(std::string_view name, std::string_view bytes) const {
    // The stream is a temporary: it is flushed and closed at the end of this statement, before a
    // reader opens the file.
    std::ofstream(_path / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::vector<std::pair<std::string, std::string>> FuzzFolder::Files() const {
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_path, error)) {
        if (!entry.is_regular_file(error)) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().filename().string(),
                           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace Fenwold
