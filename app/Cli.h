#pragma once

namespace Fenwold {

// The `fenwold` command line: `play`, `sim`, `validate-content`. Returns the exit code.
int RunCli(int argc, char** argv);

} // namespace Fenwold
