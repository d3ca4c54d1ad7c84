#include "app/Cli.h"

int main(int argc, char** argv) {
    return Fenwold::RunCli(argc, argv);
}
