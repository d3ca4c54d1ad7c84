// The intro over the arena: it names the level, the arena and the stage, and a click
// anywhere on it starts the level at once, as the intro's end would, with nothing counted.
#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace Fenwold::Testing;

namespace {

class IntroSimTest : public SimTest {};

TEST_F(IntroSimTest, TheIntroNamesTheLevelAndAClickOnItStartsTheLevelAtOnce) {
    const SimRun run = Sim("tap ReadyToPlayScreen.tapToPlay\nwait 1\nstate\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const Json& intro = run.states.back()["intro"];
    ASSERT_TRUE(intro.is_object()) << run.states.back().dump().substr(0, 400);
    EXPECT_EQ(intro["texts"][0], "LEVEL 1");
    EXPECT_EQ(intro["texts"][1], "Greenmarch\nMill Road");
    EXPECT_EQ(run.states.back()["state"], "READY_TO_PLAY");
    const Json& rect = intro["skipRect"];
    ASSERT_TRUE(rect.is_array());
    std::ostringstream centre;
    centre << rect[0].get<int>() + rect[2].get<int>() / 2 << ' '
           << rect[1].get<int>() + rect[3].get<int>() / 2;

    const SimRun skipped =
        Sim("tap ReadyToPlayScreen.tapToPlay\nwait 1\nclick " + centre.str() + "\nframes 1\nstate\n");
    ASSERT_EQ(skipped.code, 0) << skipped.err;
    const Json& started = skipped.states.back();
    EXPECT_EQ(started["state"], "Move");
    EXPECT_TRUE(started["intro"].is_null());
    EXPECT_EQ(started["statistics"]["kills"], 0);
    EXPECT_EQ(started["unitsOut"], 0);
}

TEST_F(IntroSimTest, UntouchedTheIntroRidesToItsEndAndThenStartsTheLevel) {
    const SimRun run = Sim("tap ReadyToPlayScreen.tapToPlay\nwait 6.5\nstate\nwait 1.5\nstate\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.states[0]["state"], "READY_TO_PLAY");
    EXPECT_TRUE(run.states[0]["intro"].is_object());
    EXPECT_EQ(run.states[1]["state"], "Move");
    EXPECT_TRUE(run.states[1]["intro"].is_null());
}

} // namespace
