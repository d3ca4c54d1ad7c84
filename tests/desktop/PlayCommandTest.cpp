// `fenwold play` as a person or CI runs it: the real executable on SDL's offscreen driver,
// its pictures read back and looked at where the interface says things are.

#include "app/SimHarness.h"
#include "app/SimRunner.h"
#include "game/core/ManagerContainer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPaths.h"
#include "platform/support/CaseNames.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <stdlib.h>

#include <memory>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;
using Testing::SimRun;

// A PNG read back, rows from the top as the file holds them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    static Picture Load(const fs::path& file) {
        Picture p;
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
        if (data) {
            p.rgb.assign(data, data + std::size_t(p.width) * std::size_t(p.height) * 3);
            stbi_image_free(data);
        }
        return p;
    }
    // Pixels of a rectangle in interface pixels (origin lower-left) that pass `test`.
    template <class Test> int Count(const Rect& r, Test test) const {
        int count = 0;
        for (int y = std::max(0, int(r.min().y)); y < std::min(height, int(r.max().y)); ++y) {
            for (int x = std::max(0, int(r.min().x)); x < std::min(width, int(r.max().x)); ++x) {
                const unsigned char* px =
                    &rgb[(std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 3];
                count += test(px[0], px[1], px[2]) ? 1 : 0;
            }
        }
        return count;
    }
};

bool White(int r, int g, int b) {
    return r > 220 && g > 220 && b > 220;
}
bool Green(int r, int g, int b) {
    return g > 150 && r < 140 && b < 120;
}

class PlayCommand : public Testing::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
    SimRun Play(const std::string& args) const {
        return Fenwold("play --data-dir " + dataDir.string() + " --clock " + Clock + " " + args);
    }
    // Where an interface element of the lobby shows in a window of this size, from the same
    // layout the game builds (booted headless here).
    static Rect PixelsOf(const std::string& path, int width, int height) {
        SimOptions options;
        std::string pattern = (fs::temp_directory_path() / "fenwold-layout-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            ADD_FAILURE() << "no temporary folder";
            return {};
        }
        const fs::path data = pattern;
        options.dataDir = data;
        options.contentDir = FENWOLD_CONTENT_DIR;
        SimRunner sim(options);
        std::ostringstream err;
        if (sim.Boot(err) != 0) {
            ADD_FAILURE() << err.str();
            return {};
        }
        const UIPaths::Found found = UIPaths::Resolve(*sim.host().container()->UI(), path);
        const auto* component = found ? dynamic_cast<const Component*>(found.object) : nullptr;
        Rect rect;
        if (component) {
            Canvas* canvas = RectTransform::CanvasOf(component->node());
            canvas->SetPixelRect({glm::vec2(0.0f), glm::vec2(float(width), float(height))});
            const Rect r = RectTransform::CanvasRectOf(component->node());
            rect = Rect::FromMinMax(canvas->CanvasToScreen(r.min()), canvas->CanvasToScreen(r.max()));
        } else {
            ADD_FAILURE() << path << ": " << found.error;
        }
        std::error_code ignored;
        fs::remove_all(data, ignored);
        return rect;
    }
};

TEST_F(PlayCommand, TheLobbyPictureShowsTheCoinCountInItsLabel) {
    const SimRun run = Play("--size 540x960 --screenshot " + (root / "lobby.png").string() + " --frames 3");
    ASSERT_EQ(run.code, 0) << run.err;
    const Picture picture = Picture::Load(root / "lobby.png");
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    const Rect label = PixelsOf("ReadyToPlayScreen.coinsText", 540, 960);
    ASSERT_GT(label.width(), 10.0f);
    // The "0" in white over the dark panel: its strokes, and dark around them.
    EXPECT_GT(picture.Count(label, White), 40);
    EXPECT_GT(picture.Count(label, [](int r, int g, int b) { return r + g + b < 300; }), 200);
    // The play button is drawn where the layout puts it, in its green.
    const Rect play = PixelsOf("ReadyToPlayScreen.tapToPlay", 540, 960);
    EXPECT_GT(picture.Count(play, Green), int(0.5f * play.width() * play.height()));
}

TEST_F(PlayCommand, AWonLevelEndsOnItsEndScreenPicture) {
    const SimRun run = Play("--size 540x960 --script " + std::string(FENWOLD_CONTENT_DIR) +
                            "/win.sim --screenshot " + (root / "end.png").string() + " --frames 10");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_FALSE(run.states.empty());
    EXPECT_EQ(run.states.back()["state"], "WIN");
    const Picture picture = Picture::Load(root / "end.png");
    ASSERT_EQ(picture.width, 540);
    // The lobby is gone from the picture: no play button where it stood.
    const Rect play = PixelsOf("ReadyToPlayScreen.tapToPlay", 540, 960);
    EXPECT_LT(picture.Count(play, Green), int(0.1f * play.width() * play.height()));
}

TEST_F(PlayCommand, WithNoDisplayItSaysSoInOneLineAndNamesTheHeadlessCommand) {
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        ::unsetenv(display);
    }
    const SimRun run = Play("");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("fenwold sim"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

struct OptionCase {
    std::string name;
    std::string args;
    std::string says;
};
void PrintTo(const OptionCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayOptionErrors : public PlayCommand, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(PlayOptionErrors, StopBeforeAnyWindowWithTheOptionNamed) {
    const SimRun run = Play(GetParam().args);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
}

const OptionCase OptionCases[] = {
    {"size too small", "--size 20x20 --screenshot x.png", "--size 20x20"},
    {"size not a size", "--size big --screenshot x.png", "--size big"},
    {"no frames", "--screenshot x.png --frames 0", "--frames 0"},
    {"script a folder", "--script / --screenshot x.png", "--script /"},
};
INSTANTIATE_TEST_SUITE_P(Table, PlayOptionErrors, ::testing::ValuesIn(OptionCases), Testing::NameOfCase());

// The window settings file gives the size; --size wins over it; a broken value is named
// and the run goes on at the default.
struct SettingsCase {
    std::string name;
    std::string file;
    std::string args;
    int width;
    int height;
    std::string warns;
};
void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << c.name;
}

class PlaySettings : public PlayCommand, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(PlaySettings, SizeComesFromTheFileUnlessTheCommandLineSaysOtherwise) {
    const SettingsCase& c = GetParam();
    fs::create_directories(root / "config" / "fenwold");
    WriteAll(root / "config" / "fenwold" / "desktop.json", c.file);
    const SimRun run = Play(c.args + " --screenshot " + (root / "shot.png").string() + " --frames 1");
    ASSERT_EQ(run.code, 0) << run.err;
    const Picture picture = Picture::Load(root / "shot.png");
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    if (c.warns.empty()) {
        EXPECT_TRUE(run.err.empty()) << run.err;
    } else {
        EXPECT_NE(run.err.find("desktop.json: " + c.warns), std::string::npos) << run.err;
    }
    // A picture run leaves the player's settings as they were.
    EXPECT_EQ(ReadAll(root / "config" / "fenwold" / "desktop.json"), c.file);
}

const SettingsCase SettingsCases[] = {
    {"from the file", R"({"width": 300, "height": 520})", "", 300, 520, ""},
    {"command line wins", R"({"width": 300, "height": 520})", "--size 360x640", 360, 640, ""},
    {"broken value named", R"({"width": 300, "height": "tall"})", "--size 200x400", 200, 400, "height"},
};
INSTANTIATE_TEST_SUITE_P(Table, PlaySettings, ::testing::ValuesIn(SettingsCases), Testing::NameOfCase());

} // namespace
} // namespace Fenwold
