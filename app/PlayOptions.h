#pragma once

#include "app/SimOptions.h"

#include <string>

namespace Fenwold {

// The settings of `fenwold play`: those of a headless run, and the window's.
struct PlayOptions {
    // The data folder, content, seed and step lengths; `script` empty for none.
    SimOptions sim;
    // "WxH" in screen points; empty keeps the saved size.
    std::string size;
    bool fullscreen = false;
    // With a file: run the script (if any), then `frames` frames, write the PNG and exit.
    std::string screenshot;
    long frames = 1;
    // A file to record the game into as it is played (a script `fenwold sim` replays).
    std::string record;
    // A recording (or any script) to show in the window, frame by frame.
    std::string replay;
    // Replay a recording whose version or content differ.
    bool force = false;
};

// `fenwold play`: the game in a window. Returns the exit code: 0, 1 when no window can be
// opened (one line naming the headless command), 2 for bad options or content or a script
// error, 3 when the save could not be written.
using PlayCommand = int (*)(const PlayOptions& options);

} // namespace Fenwold
