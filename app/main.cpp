/*
 * Passes the arguments to RunCli, adding RunPlay as the play handler in desktop builds.
 */
#include "app/Cli.h"

#ifdef FENWOLD_DESKTOP_BUILT
#include "app/play/PlayCommand.h"
#endif

int main(int argc, char** argv) {
#ifdef FENWOLD_DESKTOP_BUILT
    return Fenwold::RunCli(argc, argv, &Fenwold::RunPlay);
#else
    return Fenwold::RunCli(argc, argv);
#endif
}
