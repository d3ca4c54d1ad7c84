// The game's vibrations on a game controller: SDL's own virtual controller stands in for
// one plugged in, and its rumble hook counts what reached it.

#include "app/SimRunner.h"
#include "app/play/PlayGame.h"
#include "game/data/Vibrator.h"
#include "platform/desktop/FrontEnd.h"
#include "platform/device/Vibration.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <sstream>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;

// At file scope because SDL calls the hook as a plain function and gets no user data here. It
// outlives each test, so SetUp sets it back to zero.
int rumbles = 0;

// A call with both motors at zero asks for a stop, so it is not counted. Returning 0 tells SDL the
// rumble succeeded.
int SDLCALL CountRumble(void*, Uint16 low, Uint16 high) {
    if (low > 0 || high > 0) {
        ++rumbles;
    }
    return 0;
}

// The parameter says whether the controller is plugged in before AttachDevices. SetUp boots the
// game, then a test calls Open, which needs the booted host, and PlugIn and AttachDevices in the
// order it wants to try. A failed ASSERT inside a helper ends only that helper, not the test body.
class ControllerRumbleTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string, and it
        // then holds the real path.
        std::string pattern = (fs::temp_directory_path() / "fenwold-rumble-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        SimOptions options;
        options.dataDir = root / "data";
        options.contentDir = FENWOLD_CONTENT_DIR;
        sim = std::make_unique<SimRunner>(options);
        std::ostringstream err;
        ASSERT_EQ(sim->Boot(err), 0) << err.str();
        rumbles = 0;
    }
    // The game is built on the host inside sim, so it goes before sim does. virtualIndex is still
    // -1 when no controller was attached, and then there is nothing to detach.
    void TearDown() override {
        game.reset();
        front.reset();
        sim.reset();
        if (virtualIndex >= 0) {
            SDL_JoystickDetachVirtual(virtualIndex);
        }
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void Open(bool vibration) {
        FrontEnd::Options options;
        options.settings.width = 270;
        options.settings.height = 480;
        options.settings.vibration = vibration;
        front = std::make_unique<FrontEnd>();
        std::string error;
        ASSERT_TRUE(front->Open(options, error)) << error;
        game = std::make_unique<PlayGame>(sim->host());
    }
    void PlugIn() {
        // PlugIn may run before AttachDevices, so it starts the subsystem itself; SDL counts such
        // starts, so a second one elsewhere does no harm.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 6;
        desc.nbuttons = 15;
        desc.name = "test pad";
        desc.Rumble = CountRumble;
        virtualIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(virtualIndex, 0) << SDL_GetError();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(front->Frame(*game, 1.0f / 60.0f));
        }
    }

    fs::path root;
    std::unique_ptr<SimRunner> sim;
    std::unique_ptr<FrontEnd> front;
    std::unique_ptr<PlayGame> game;
    int virtualIndex = -1;
};

// A controller there at start and one plugged in while the game runs both rumble for the
// game's vibration, as long as the VIBRATION switch is on.
TEST_P(ControllerRumbleTest, TheGamesVibrationRumblesTheControllerWhileSwitchedOn) {
    const bool pluggedFirst = GetParam();
    Open(true);
    if (pluggedFirst) {
        PlugIn();
    }
    front->AttachDevices();
    if (!pluggedFirst) {
        EXPECT_EQ(front->controllers(), 0u);
        Vibrator::Vibrate(0.1f);
        Frames(10);
        EXPECT_EQ(rumbles, 0);
        PlugIn();
        Frames(2); // the device event arrives
    }
    ASSERT_EQ(front->controllers(), 1u);
    Vibrator::Vibrate(0.1f);
    Frames(10);
    // Only a minimum is asked for, as one vibration may reach the hook in several calls.
    EXPECT_GE(rumbles, 1);
    // Comparing with the count so far, instead of zero, shows that the switch alone stops further
    // rumbles on a controller that has just worked.
    const int before = rumbles;
    Vibrator::Switcher(false);
    Vibrator::Vibrate(0.1f);
    Frames(10);
    EXPECT_EQ(rumbles, before);
    // The game's switch must also reach the front end's settings, not just silence the controller.
    EXPECT_FALSE(front->Settings().vibration);
}

INSTANTIATE_TEST_SUITE_P(Controller, ControllerRumbleTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("ThereAtStart") : std::string("PluggedInLater");
                         });

// Being a TEST_F, this has no parameter and must not call GetParam().
TEST_F(ControllerRumbleTest, TheSwitchLeftOffInTheSettingsKeepsTheGameFromVibrating) {
    Open(false);
    PlugIn();
    front->AttachDevices();
    Frames(2);
    ASSERT_NE(Vibrator::instance(), nullptr);
    // The game's own mute is off, so the stillness below has to come from the setting given to
    // Open. The zero count shows that the request was stopped before the device layer counted it,
    // not merely that the controller stayed still.
    EXPECT_FALSE(Vibrator::instance()->muted());
    Vibrator::Vibrate(0.1f);
    Frames(10);
    EXPECT_EQ(rumbles, 0);
    EXPECT_EQ(Vibration::Count(), 0);
}

} // namespace
} // namespace Fenwold
