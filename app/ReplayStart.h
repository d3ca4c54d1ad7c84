#pragma once

#include "app/SimOptions.h"

#include <iosfwd>
#include <string>

namespace Fenwold {

class TemporaryFolder;

// The start of a script that may be a recording: its header is read and checked against the
// program and content that run, and what it fixes is taken over. A recording replays with
// its own seed, clock and frame lengths, from its own save: in `options.dataDir` when one is
// given (a different save there is kept aside, see ReplayFolder), else in a temporary folder
// so that a player's save is never touched.
class ReplayStart {
public:
    struct Result {
        // 0, or 2 after one line on `err` (a header that does not parse, another version or
        // content without `force`, a folder that cannot be prepared).
        int code = 0;
        bool recording = false;
        // The number of the script's next line.
        long firstLine = 1;
    };
    static Result Prepare(std::istream& script, SimOptions& options, bool force, TemporaryFolder& temporary,
                          std::ostream& err);

    // The program's version, as recordings name it.
    static std::string Version();
};

} // namespace Fenwold
