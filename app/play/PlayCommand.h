#pragma once

#include "app/PlayOptions.h"

namespace Fenwold {

// `fenwold play` with the desktop front end (see PlayCommand in app/PlayOptions.h).
//
// The window's settings come from $XDG_CONFIG_HOME/fenwold/desktop.json, with --size and
// --fullscreen over them, and go back there when the window closes. The game boots as
// `fenwold sim` boots it; a --script runs first, headless, as `fenwold sim` runs it. With
// --screenshot, `frames` frames are then drawn at the run's frame length, the last one is
// written as a PNG and the run exits, leaving the settings file alone.
int RunPlay(const PlayOptions& options);

} // namespace Fenwold
