#pragma once

#include "platform/storage/FileCalls.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Fenwold {

// While it lives, chosen calls of the FileCalls table fail as the system would fail
// them, so tests see what the game does on a full disk, a failing device or a folder it
// may not write, on the real file system. Everything else goes through to the calls it
// replaced; every call is counted.
//
//   FileFaults faults;
//   faults.Add({FileFaults::Call::Read, EIO, "save.json", 0, 3});   // three failed reads
//   faults.Add({FileFaults::Call::Write, 0});                        // a write that returns 0
//   ... faults.Count(FileFaults::Call::Rename, "save.json") ...
class FileFaults {
public:
    enum class Call { Open, Read, Write, Fsync, Close, Fstat, Rename, Unlink };
    struct Rule {
        Rule(Call call, int error, std::string name = {}, int skip = 0, int times = 1)
            : call(call), error(error), name(std::move(name)), skip(skip), times(times) {}

        Call call;
        // The errno the call fails with. 0 makes a read or write return 0 without an
        // error (a write that makes no progress, a file that ends early).
        int error;
        // Only calls on a file of this name (for a rename, its target); any when empty.
        std::string name;
        // Matching calls that go through before the first failing one.
        int skip;
        // Matching calls that fail, one after the other; -1 for every one from then on.
        int times;
    };

    FileFaults();
    ~FileFaults();
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    void Add(Rule rule);
    // Calls of this kind made since it was installed, on a file of this name (all when
    // empty). Failed calls count too.
    int Count(Call call, std::string_view name = {}) const;

private:
    struct Active {
        Rule rule;
        int seen = 0;
    };
    struct Made {
        Call call;
        std::string name;
    };
    // Counts the call and says whether a rule fails it; sets errno to the rule's error.
    bool Fails(Call call, const std::string& name, int& error);
    std::string NameOf(int fd) const;

    FileCalls _previous;
    std::vector<Active> _rules;
    std::vector<Made> _made;
    std::map<int, std::string> _open;
};

} // namespace Fenwold
