#include "app/Cli.h"

#include <CLI/CLI.hpp>

namespace Fenwold {

int RunCli(int argc, char** argv) {
    CLI::App app{"Fenwold"};
    app.require_subcommand(1);
    app.add_subcommand("sim", "Run the game headless");
    CLI11_PARSE(app, argc, argv);
    return 0;
}

} // namespace Fenwold
