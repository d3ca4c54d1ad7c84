// The real front end in a real X window with no window manager (a bare Xvfb screen of
// 1280x1024): fullscreen, the sizes kept for the next start and a saved place. These run
// only where the build runs them under xvfb-run (FENWOLD_X11_TESTS=1); elsewhere they skip.
#include "app/SimRunner.h"
#include "app/play/PlayGame.h"
#include "app/play/PlaySprites.h"
#include "platform/desktop/FrontEnd.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;

constexpr glm::ivec2 Screen{1280, 1024};

class FrontEndOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        const char* asked = ::getenv("FENWOLD_X11_TESTS");
        if (!asked || std::string(asked) != "1") {
            GTEST_SKIP() << "runs under xvfb-run only";
        }
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        std::string pattern = (fs::temp_directory_path() / "fenwold-x11-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        SimOptions options;
        options.dataDir = root / "data";
        options.contentDir = FENWOLD_CONTENT_DIR;
        options.clock = "2026-12-01T10:00";
        sim = std::make_unique<SimRunner>(options);
        std::ostringstream err;
        ASSERT_EQ(sim->Boot(err), 0) << err.str();
    }
    void TearDown() override {
        game.reset();
        front.reset();
        sim.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    void Open(const DesktopSettings& settings) {
        FrontEnd::Options options;
        options.settings = settings;
        options.screenshotFolder = root;
        options.pictures = PlaySprites::Picture;
        front = std::make_unique<FrontEnd>();
        std::string error;
        ASSERT_TRUE(front->Open(options, error)) << error;
        game = std::make_unique<PlayGame>(sim->host());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(front->Frame(*game, 1.0f / 60.0f));
            // The X server answers size changes between frames, as it does for a player.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The last frame's picture: its size and whether its far corners hold the game (the
    // window's own buffer reads black where the game did not draw).
    struct Picture {
        glm::ivec2 size{0};
        bool cornersDrawn = false;
    };
    Picture Shot() {
        const fs::path file = root / "shot.png";
        front->RequestScreenshot(file);
        Frames(1);
        Picture picture;
        int channels = 0;
        unsigned char* pixels = stbi_load(file.c_str(), &picture.size.x, &picture.size.y, &channels, 3);
        if (!pixels) {
            return picture;
        }
        const auto lit = [&](int x, int y) {
            const unsigned char* p =
                pixels + 3 * (std::size_t(y) * std::size_t(picture.size.x) + std::size_t(x));
            return p[0] + p[1] + p[2] > 30;
        };
        const int w = picture.size.x;
        const int h = picture.size.y;
        picture.cornersDrawn = lit(w - 3, 2) && lit(w - 3, h - 3) && lit(2, h - 3);
        stbi_image_free(pixels);
        return picture;
    }

    fs::path root;
    std::unique_ptr<SimRunner> sim;
    std::unique_ptr<FrontEnd> front;
    std::unique_ptr<PlayGame> game;
};

TEST_F(FrontEndOnX11, AFullscreenStartDrawsTheWholeScreen) {
    DesktopSettings settings;
    settings.width = 540;
    settings.height = 960;
    settings.fullscreen = true;
    Open(settings);
    Frames(5);
    EXPECT_EQ(front->pixelSize(), Screen);
    const Picture shot = Shot();
    EXPECT_EQ(shot.size, Screen);
    EXPECT_TRUE(shot.cornersDrawn);
    // The size to come back to is still the window's.
    EXPECT_EQ(front->Settings().width, 540);
    EXPECT_EQ(front->Settings().height, 960);
}

TEST_F(FrontEndOnX11, LeavingFullscreenComesBackToTheWindowAndKeepsOnlyItsSize) {
    DesktopSettings settings;
    settings.width = 450;
    settings.height = 800;
    Open(settings);
    Frames(3);
    front->PushKey(FrontEnd::Key::F11);
    Frames(5);
    EXPECT_TRUE(front->Settings().fullscreen);
    EXPECT_EQ(front->pixelSize(), Screen);
    EXPECT_TRUE(Shot().cornersDrawn);
    front->PushKey(FrontEnd::Key::F11);
    Frames(5);
    const DesktopSettings kept = front->Settings();
    EXPECT_FALSE(kept.fullscreen);
    EXPECT_EQ(kept.width, 450);
    EXPECT_EQ(kept.height, 800);
    EXPECT_EQ(front->pixelSize(), glm::ivec2(450, 800));
    const Picture shot = Shot();
    EXPECT_EQ(shot.size, glm::ivec2(450, 800));
    EXPECT_TRUE(shot.cornersDrawn);
}

struct PlaceCase {
    const char* name;
    int x;
    int y;
    int width;
    int height;
};

class SavedPlace : public FrontEndOnX11, public ::testing::WithParamInterface<PlaceCase> {};

// A saved place or size the screen cannot show whole is not used: the window opens on the
// screen, fitted to it.
TEST_P(SavedPlace, TheWindowOpensWhollyOnTheScreen) {
    const PlaceCase& c = GetParam();
    DesktopSettings settings;
    settings.width = c.width;
    settings.height = c.height;
    settings.x = c.x;
    settings.y = c.y;
    Open(settings);
    Frames(3);
    const DesktopSettings kept = front->Settings();
    ASSERT_TRUE(kept.x && kept.y);
    EXPECT_GE(*kept.x, 0);
    EXPECT_GE(*kept.y, 0);
    EXPECT_LE(*kept.x + kept.width, Screen.x);
    EXPECT_LE(*kept.y + kept.height, Screen.y);
}

void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, SavedPlace,
                         ::testing::Values(PlaceCase{"OffEveryDisplay", 5000, 4000, 450, 800},
                                           PlaceCase{"HangingOffTheBottom", 300, 600, 450, 800},
                                           PlaceCase{"TallerThanTheScreen", 100, 0, 1080, 1920}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Fenwold
