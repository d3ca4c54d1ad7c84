#pragma once

#include <nlohmann/json.hpp>

namespace Fenwold {

// Reports go one JSON object a line to analytics.jsonl in the data folder.
class AnalyticsSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static bool Report(const nlohmann::json& report);
};

} // namespace Fenwold
