#pragma once

#include "app/RecordingHeader.h"
#include "app/SimOptions.h"

#include <memory>

namespace Fenwold {

class GameHost;
class SimRunner;

// F9's fresh start for a recording: the save written out, the running game torn down, and
// the game booted again from the data folder as a new process would (clock pinned to now),
// with `header` saying what it started from. Nullptr when it could not boot (said on
// standard error); `sim` is then empty.
GameHost* RestartForRecording(std::unique_ptr<SimRunner>& sim, const SimOptions& options,
                              RecordingHeader& header);

} // namespace Fenwold
