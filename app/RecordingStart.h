#pragma once

#include "app/RecordingHeader.h"
#include "app/SimOptions.h"

#include <optional>
#include <string>

namespace Fenwold {

// What a recording starts from, taken before the game boots (the boot may repair and
// rewrite the save): the version, the content's hash, the seed, the clock, the frame
// lengths and the data folder's save.json and save.json.bak as they are. A run that did not
// pin its clock is pinned to the local time now, so the recorded game and its replay see
// the same clock.
class RecordingStart {
public:
    // Nothing with a one-line `error` when the content cannot be read.
    static std::optional<RecordingHeader> Prepare(SimOptions& options, std::string& error);
};

} // namespace Fenwold
