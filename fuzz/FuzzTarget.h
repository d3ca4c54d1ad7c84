#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// One fuzz harness: a name, the check it runs on every input and where its seed inputs come
// from. The same checks run under libFuzzer (fuzz/FuzzMain.cpp) and, on the seeds and on every
// input that once failed, in the regression test, so a fault found once stays found.
//
//   const FuzzTarget* target = FuzzTarget::Find("save_reader");
//   if (auto failure = target->check(bytes)) { report(*failure); }
struct FuzzTarget {
    // What was wrong with an input (a property broken), or nothing. A crash is the
    // sanitizers' to report.
    using Check = std::optional<std::string> (*)(std::string_view bytes);

    std::string_view name;
    Check check = nullptr;
    // Seed inputs, relative to the source tree: files, folders (every file in them) and
    // "folder/*.ext" (the files of a folder with that extension).
    std::vector<std::string_view> seeds;

    static const std::vector<FuzzTarget>& All();
    static const FuzzTarget* Find(std::string_view name);
    // The seed files of a target, as paths under `sourceRoot`, in name order.
    std::vector<std::string> SeedFiles(const std::string& sourceRoot) const;
};

} // namespace Fenwold
