#include "platform/device/AnalyticsSink.h"

#include "platform/storage/Storage.h"

namespace Fenwold {

bool AnalyticsSink::Report(const nlohmann::json& report) {
    return Storage::Append(FileName, report.dump() + "\n");
}

} // namespace Fenwold
