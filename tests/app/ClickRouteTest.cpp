// `click X Y` and `press/move/release X Y`: a point of the reference view taken the way the
// window takes the mouse, aimed with the `screenRect` and `buttonRects` the state reports.
#include "platform/support/CaseNames.h"
#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>

#include <string>

using namespace Fenwold::Testing;

namespace {

class ClickRoute : public SimTest {
protected:
    // The centre of an [x, y, w, h] rectangle as the two words of a pointer command.
    static std::string Centre(const Json& rect) {
        const double x = rect[0].get<double>() + 0.5 * rect[2].get<double>();
        const double y = rect[1].get<double>() + 0.5 * rect[3].get<double>();
        std::ostringstream text;
        text << x << ' ' << y;
        return text.str();
    }
    // The last state line of a run of `script`, which must succeed.
    Json LastState(const std::string& script) {
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
        const SimRun run = Sim(script);
        EXPECT_EQ(run.code, 0) << run.err;
        return run.states.empty() ? Json() : run.states.back();
    }
    // The first of `frames` single frames after `prefix` at which `pick` finds a rectangle in
    // the state, as {frame count after the prefix, rectangle}; {-1, null} when none did.
    template <class Pick> std::pair<int, Json> FirstShown(const std::string& prefix, int frames, Pick pick) {
        std::string script = prefix;
        for (int i = 0; i < frames; ++i) {
            script += "frames 1\nstate\n";
        }
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
        const SimRun run = Sim(script);
        EXPECT_EQ(run.code, 0) << run.err;
        for (std::size_t i = 0; i < run.states.size(); ++i) {
            if (Json rect = pick(run.states[i]); !rect.is_null()) {
                return {int(i) + 1, rect};
            }
        }
        return {-1, Json()};
    }
};

struct BadPointCase {
    std::string name;
    std::string line;
    std::string says;
};
void PrintTo(const BadPointCase& c, std::ostream* out) {
    *out << c.name;
}

class BadPoint : public ClickRoute, public ::testing::WithParamInterface<BadPointCase> {};

TEST_P(BadPoint, IsAScriptErrorNamingItsLine) {
    const BadPointCase& c = GetParam();
    const SimRun run = Sim("frames 1\n" + c.line + "\nstate\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("line 2: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

const BadPointCase BadPoints[] = {
    {"right of the view", "click 1080.5 10", "outside the view"},
    {"above the view", "press 10 -1", "outside the view"},
    {"below the view", "release 10 1921", "outside the view"},
    {"not a number", "move ten 10", "expected two numbers"},
    {"not finite", "click 10 inf", "expected two numbers"},
    {"too large to read", "click 1e999 10", "expected two numbers"},
    {"one number", "click 10", "expected a point"},
    {"three numbers", "press 1 2 3", "expected a point"},
};
INSTANTIATE_TEST_SUITE_P(Table, BadPoint, ::testing::ValuesIn(BadPoints), NameOfCase());

TEST_F(ClickRoute, TheViewsEdgesAreInside) {
    const SimRun run = Sim("click 0 0\nclick 1080 1920\npress 0 1920\nmove 1080 0\nrelease 1080 0\nstate\n");
    EXPECT_EQ(run.code, 0) << run.err;
}

class ButtonClick : public ClickRoute, public ::testing::WithParamInterface<std::string> {};

// A click at the centre of a button's rectangle and a tap by its path leave the same game,
// and not the game of no tap at all.
TEST_P(ButtonClick, AtItsRectangleCentreDoesWhatTheTapByPathDoes) {
    const std::string path = GetParam();
    const Json lobby = LastState("frames 30\nstate\n");
    ASSERT_TRUE(lobby["buttonRects"].contains(path)) << lobby["buttonRects"].dump();
    const Json rect = lobby["buttonRects"][path];
    ASSERT_EQ(rect.size(), 4u);
    const Json clicked = LastState("frames 30\nclick " + Centre(rect) + "\nframes 5\nstate\n");
    const Json tapped = LastState("frames 30\ntap " + path + "\nframes 5\nstate\n");
    const Json untouched = LastState("frames 30\nframes 1\nframes 5\nstate\n");
    EXPECT_EQ(clicked, tapped);
    EXPECT_NE(clicked, untouched);
}

INSTANTIATE_TEST_SUITE_P(Lobby, ButtonClick,
                         ::testing::Values("ReadyToPlayScreen.tapToPlay", "ReadyToPlayScreen.settings",
                                           "ReadyToPlayScreen.showCreatures"),
                         [](const auto& info) { return CaseName(info.param); });

constexpr const char* IntoTheArena = "frames 30\ntap ReadyToPlayScreen.tapToPlay\nuntil Move max 30\n";

TEST_F(ClickRoute, AClickAtASquadsScreenRectCentreTapsThatSquad) {
    const std::string prefix = std::string(IntoTheArena) + "tap tower 0\nwait 2\ntap tower 0\nwait 3\n";
    const auto [frame, rect] = FirstShown(prefix, 120, [](const Json& state) {
        for (const Json& squad : state.value("squads", Json::array())) {
            if (!squad["dead"].get<bool>()) {
                // `tap squad 0` counts the living squads only: the first living one.
                return squad["screenRect"];
            }
        }
        return Json();
    });
    ASSERT_GE(frame, 0) << "no squad came into view";
    const std::string at = prefix + "frames " + std::to_string(frame) + "\n";
    const Json clicked = LastState(at + "click " + Centre(rect) + "\nframes 30\nstate\n");
    const Json tapped = LastState(at + "tap squad 0\nframes 30\nstate\n");
    const Json untouched = LastState(at + "frames 31\nstate\n");
    // The shortcut taps before the frame's fixed steps and the click at its input pass, so
    // the fight's timing may differ by a step; what the tap set going is the same.
    for (const char* key : {"unitsOut", "targets"}) {
        EXPECT_EQ(clicked[key], tapped[key]) << key;
    }
    EXPECT_EQ(clicked["tutorial"]["markers"]["squads"], tapped["tutorial"]["markers"]["squads"]);
    EXPECT_NE(clicked["targets"], untouched["targets"]);
}

TEST_F(ClickRoute, AClickAtATowersScreenRectCentreTapsThatTower) {
    const auto [frame, rect] = FirstShown(IntoTheArena, 240, [](const Json& state) {
        const Json& towers = state["towers"];
        // Well in view: a strip at the edge of the screen is too thin to aim at by hand.
        if (towers.size() > 1 && towers[1]["screenRect"].is_array() && towers[1]["screenRect"][3] >= 20) {
            return towers[1]["screenRect"];
        }
        return Json();
    });
    ASSERT_GE(frame, 0) << "the second tower never came into view";
    const std::string at = std::string(IntoTheArena) + "frames " + std::to_string(frame) + "\n";
    const Json clicked = LastState(at + "click " + Centre(rect) + "\nwait 3\nstate\n");
    const Json tapped = LastState(at + "tap tower 1\nwait 3\nstate\n");
    const Json untouched = LastState(at + "frames 1\nwait 3\nstate\n");
    EXPECT_EQ(clicked["towers"][1]["health"], tapped["towers"][1]["health"]);
    EXPECT_LT(clicked["towers"][1]["health"], untouched["towers"][1]["health"]);
}

TEST_F(ClickRoute, PressMoveAndReleaseWaitForTheNextFrameAsTheMouseDoes) {
    const Json lobby = LastState("frames 30\nstate\n");
    const std::string at = Centre(lobby["buttonRects"]["ReadyToPlayScreen.settings"]);
    // Queued: nothing happens until a frame runs, then the release clicks.
    const SimRun run =
        Sim("frames 30\npress " + at + "\nmove " + at + "\nrelease " + at + "\nstate\nframes 1\nstate\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[0]["windows"], Json::array());
    EXPECT_EQ(run.states[1]["windows"], Json::array({"SettingsWindow"}));
    // A press that slides off the button before its release does not click it.
    const SimRun off = Sim("frames 30\npress " + at +
                           "\nframes 2\nmove 540 1000\nframes 2\nrelease 540 1000\n"
                           "frames 2\nstate\n");
    ASSERT_EQ(off.code, 0) << off.err;
    EXPECT_EQ(off.states.back()["windows"], Json::array());
}

TEST_F(ClickRoute, AnOpenWindowCoversWhatIsUnderIt) {
    const Json lobby = LastState("frames 30\ntap ReadyToPlayScreen.settings\nstate\n");
    ASSERT_EQ(lobby["windows"], Json::array({"SettingsWindow"}));
    // Only the window's own buttons have rectangles; a click where the play button shows
    // lands on the window's shade and leaves the lobby as it is.
    ASSERT_FALSE(lobby["buttonRects"].empty());
    for (const auto& [path, rect] : lobby["buttonRects"].items()) {
        EXPECT_EQ(path.rfind("SettingsWindow.", 0), 0u) << path;
        EXPECT_EQ(rect.size(), 4u);
    }
    const Json open = LastState("frames 30\nstate\n");
    const Json after =
        LastState("frames 30\ntap ReadyToPlayScreen.settings\nclick " +
                  Centre(open["buttonRects"]["ReadyToPlayScreen.tapToPlay"]) + "\nframes 30\nstate\n");
    EXPECT_EQ(after["state"], "READY_TO_PLAY");
    EXPECT_EQ(after["windows"], Json::array({"SettingsWindow"}));
}

} // namespace
