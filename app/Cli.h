#pragma once

#include "app/PlayOptions.h"

namespace Fenwold {

// The `fenwold` command line: `play`, `sim`, `validate-content`. Returns the exit code.
// `play` runs `playCommand`: the executable hands in the desktop front end where it was
// built, so the headless library and its tests never link the window.
int RunCli(int argc, char** argv, PlayCommand playCommand = nullptr);

} // namespace Fenwold
