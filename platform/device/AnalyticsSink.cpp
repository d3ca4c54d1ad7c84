#include "platform/device/AnalyticsSink.h"

#include "platform/storage/Storage.h"

namespace Fenwold {

bool AnalyticsSink::Report(const nlohmann::json& report) {
    // A string that is not UTF-8 (a player-given name) must not throw out of a report:
    // bad bytes are written as U+FFFD.
    const std::string line = report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return Storage::Append(FileName, line + "\n");
}

} // namespace Fenwold
