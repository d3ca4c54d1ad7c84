// A tap answers at once: the same level played twice in the real front end, offscreen,
// once with a tap on a tower and once without, differs around the tower within a few
// frames and nowhere far from it.

#include "app/SimRunner.h"
#include "app/play/PlayGame.h"
#include "app/play/PlaySprites.h"
#include "platform/desktop/FrontEnd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <stdlib.h>

#include <filesystem>
#include <sstream>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;

struct TapShot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    nlohmann::json tower;
};

class TapFeedback : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string pattern = (fs::temp_directory_path() / "fenwold-tap-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // The first level from a new save to a moment of the drive; then, with `tap`, a tap on
    // the first tower; then `frames` frames and the picture.
    TapShot Play(bool tap, int frames, const std::string& name) {
        TapShot shot;
        SimOptions options;
        options.dataDir = root / name;
        options.contentDir = FENWOLD_CONTENT_DIR;
        options.clock = "2026-12-01T10:00";
        SimRunner sim(options);
        std::ostringstream out;
        EXPECT_EQ(sim.Boot(out), 0) << out.str();
        FrontEnd::Options front;
        front.settings.width = 270;
        front.settings.height = 480;
        front.pictures = PlaySprites::Picture;
        FrontEnd window;
        std::string error;
        EXPECT_TRUE(window.Open(front, error)) << error;
        PlayGame game(sim.host());
        window.ApplyViewport(game.scene(), game.interface());
        for (const char* line :
             {"frames 30", "tap ReadyToPlayScreen.tapToPlay", "until Move max 30", "wait 1"}) {
            EXPECT_FALSE(sim.Command(line, out).has_value()) << line;
        }
        window.Frame(game, options.frameDt);
        std::ostringstream state;
        EXPECT_FALSE(sim.Command("state", state).has_value());
        shot.tower = nlohmann::json::parse(state.str())["towers"][0];
        if (tap) {
            EXPECT_FALSE(sim.Command("tap tower 0", out).has_value());
        }
        for (int i = 0; i < frames; ++i) {
            window.Frame(game, options.frameDt);
        }
        const fs::path file = root / (name + ".png");
        window.RequestScreenshot(file);
        window.Frame(game, options.frameDt);
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 3);
        if (data) {
            shot.rgb.assign(data, data + std::size_t(shot.width) * std::size_t(shot.height) * 3);
            stbi_image_free(data);
        }
        return shot;
    }
    fs::path root;
};

TEST_F(TapFeedback, ATappedTowerChangesItsPixelsWithinAFewFrames) {
    const TapShot tapped = Play(true, 4, "tapped");
    const TapShot left = Play(false, 4, "left");
    ASSERT_EQ(tapped.width, 270);
    ASSERT_EQ(left.rgb.size(), tapped.rgb.size());
    ASSERT_TRUE(tapped.tower["screenRect"].is_array()) << tapped.tower.dump();
    // The tower's rectangle in the 1080 × 1920 reference view, origin top-left.
    const auto r = tapped.tower["screenRect"];
    const float scale = 270.0f / 1080.0f;
    const int x0 = int(r[0].get<float>() * scale), y0 = int(r[1].get<float>() * scale);
    const int x1 = int((r[0].get<float>() + r[2].get<float>()) * scale);
    const int y1 = int((r[1].get<float>() + r[3].get<float>()) * scale);
    int near = 0, nearChanged = 0, far = 0, farChanged = 0;
    for (int y = 0; y < tapped.height; ++y) {
        for (int x = 0; x < tapped.width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(tapped.width) + std::size_t(x)) * 3;
            const int d = std::abs(tapped.rgb[i] - left.rgb[i]) +
                          std::abs(tapped.rgb[i + 1] - left.rgb[i + 1]) +
                          std::abs(tapped.rgb[i + 2] - left.rgb[i + 2]);
            const int margin = 12;
            const bool inside = x >= x0 - margin && x < x1 + margin && y >= y0 - margin && y < y1 + margin;
            (inside ? near : far) += 1;
            (inside ? nearChanged : farChanged) += d > 24 ? 1 : 0;
        }
    }
    ASSERT_GT(near, 0);
    EXPECT_GT(nearChanged, near / 20) << nearChanged << " of " << near << " around the tower";
    // Far from it the two runs are the same game: the same picture but for the road bar's
    // and the convoy's answer to the tap.
    EXPECT_LT(farChanged, far / 10) << farChanged << " of " << far;
}

} // namespace
} // namespace Fenwold
