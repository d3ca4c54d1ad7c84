#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace Fenwold {

// Reports go one JSON object a line to analytics.jsonl in the data folder.
//
// A report is written in one write call and a write that stops part-way is cut back off
// the file, so a failed report leaves no torn line; a line torn by a crash is ended before
// the next report, and readers skip it.
class AnalyticsSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // Adds the report as one line. False (and a console message) when it could not be
    // written whole; the file is then as it was.
    static bool Report(const nlohmann::json& report);
    // Every whole report in the file, in order: a line that is not a JSON object (a torn
    // one) is skipped. Empty when the file is missing.
    static std::vector<nlohmann::json> ReadAll();
    // The same for the text of such a file.
    static std::vector<nlohmann::json> Parse(std::string_view text);

    // The file calls a report makes. Tests replace them to make a write fail part-way;
    // SetFileCalls({}) puts the real ones back.
    struct FileCalls {
        ssize_t (*write)(int fd, const void* bytes, std::size_t size) = nullptr;
    };
    static void SetFileCalls(FileCalls calls);
};

} // namespace Fenwold
