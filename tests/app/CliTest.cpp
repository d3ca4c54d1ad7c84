/*
 * Checks that RunCli answers an unrecognised command with a nonzero code.
 */
#include "app/Cli.h"

#include <gtest/gtest.h>

TEST(Cli, UnknownCommandFails) {
    char name[] = "fenwold";
    char bad[] = "no-such-command";
    char* argv[] = {name, bad};
    EXPECT_NE(Fenwold::RunCli(2, argv), 0);
}
