// The real front end in this process, on SDL's offscreen driver (the same GL context as a
// window, no display needed): the mouse reaches the game along the player's paths.

#include "platform/desktop/FrontEnd.h"
#include "app/SimRunner.h"
#include "app/play/PlayGame.h"
#include "app/play/PlaySprites.h"
#include "game/army/Cell.h"
#include "game/army/CreatureManager.h"
#include "game/core/ManagerContainer.h"
#include "game/creatures/Creature.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPaths.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/camera/Camera.h"
#include "platform/loop/Time.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/support/CaseNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <stdlib.h>

#include <filesystem>
#include <sstream>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;

// Each test here boots a whole simulation on a fresh temporary folder, opens a front end on it and
// plays the part of the person at the window. Open has to come first, because the front end and
// the game it runs do not exist until then. Input is pushed as mouse or key events and takes
// effect in the frames that Frames runs afterwards. The outcome is then read from the interface's
// deliveries, the front end's settings, the board's cells or a screenshot loaded back from disk.
class FrontEndFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string pattern = (fs::temp_directory_path() / "fenwold-front-XXXXXX").string();
        // mkdtemp writes the folder's real name over the six X's, so it needs the string's own
        // writable buffer, and root can be taken from the pattern only afterwards.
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
        // The game is built on the simulator's host and run by the front end, so it goes first and
        // the simulator last. The folder is removed once nothing is left that uses it, and the
        // error code keeps a failed removal from throwing.
        game.reset();
        front.reset();
        sim.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    void Open(int width, int height) {
        FrontEnd::Options options;
        options.settings.width = width;
        options.settings.height = height;
        options.screenshotFolder = root / "pictures";
        options.pictures = PlaySprites::Picture;
        front = std::make_unique<FrontEnd>();
        std::string error;
        ASSERT_TRUE(front->Open(options, error)) << error;
        game = std::make_unique<PlayGame>(sim->host());
        // Gives the scene and the interface the window's viewport before any frame has run, so a
        // test whose first frame is already the measured one starts with it in place.
        front->ApplyViewport(game->scene(), game->interface());
    }
    // The step is fixed, so the game time handed over depends on the count and not on the machine:
    // 6 frames are a tenth of a second. ASSERT_TRUE needs a function returning void, which is why
    // this helper returns nothing.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(front->Frame(*game, 1.0f / 60.0f));
        }
    }
    // Gives null when the path finds nothing, so callers assert on the result before using it.
    Button* ButtonAt(const std::string& path) const {
        const UIManager* ui = sim->host().container()->UI();
        UIPaths::Found found = UIPaths::ResolveButton(*ui, path);
        return found ? static_cast<Button*>(found.object) : nullptr;
    }
    // The window point at the middle of a node's rectangle on screen.
    glm::vec2 WindowPointOf(const Node& node) const {
        // Goes from canvas units to screen pixels to window points, the space that PushMouseButton
        // takes.
        const Canvas* canvas = RectTransform::CanvasOf(node);
        return front->PixelToWindow(canvas->CanvasToScreen(RectTransform::CanvasRectOf(node).center()));
    }
    // Reads the deliveries the interface reports as its last, so ask right after the frame that
    // handled the release. A click taken by another handler does not count, as the pointer must
    // match too.
    bool Clicked(const Button* button) const {
        for (const InterfaceService::Delivery& d : sim->host().interface().lastDeliveries()) {
            if (d.clicked && d.handler.Get() == button) {
                return true;
            }
        }
        return false;
    }

    // Declared in the order they are built, so plain destruction would also drop the game, then
    // the front end, then the simulator.
    fs::path root;
    std::unique_ptr<SimRunner> sim;
    std::unique_ptr<FrontEnd> front;
    std::unique_ptr<PlayGame> game;
};

TEST_F(FrontEndFixture, OpensAtTheSettingsSizeAndReportsIt) {
    Open(432, 768);
    // Asked before the first frame, so the size must already hold when Open returns.
    EXPECT_EQ(front->pixelSize(), glm::ivec2(432, 768));
    Frames(1);
    const Camera* camera = Camera::Main(&game->scene());
    ASSERT_NE(camera, nullptr);
    // The camera and the canvas follow the window, so taps and projections agree with it.
    EXPECT_EQ(camera->pixelWidth(), 432);
    EXPECT_EQ(camera->pixelHeight(), 768);
    const DesktopSettings kept = front->Settings();
    EXPECT_EQ(kept.width, 432);
    EXPECT_EQ(kept.height, 768);
    EXPECT_FALSE(kept.fullscreen);
    // The interface is one draw call however many graphics it has.
    EXPECT_EQ(front->lastInterfaceDrawCalls(), 1);
}

struct TapCase {
    std::string name;
    int width;
    int height;
    std::string button;
};
// gtest finds this by argument lookup, so it stays in TapCase's namespace; failures then show the
// case's name.
void PrintTo(const TapCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class FrontEndTap : public FrontEndFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(FrontEndTap, AClickOnAButtonsRectangleReachesThatButton) {
    const TapCase& c = GetParam();
    Open(c.width, c.height);
    Frames(1);
    Button* button = ButtonAt(c.button);
    ASSERT_NE(button, nullptr) << c.button;
    const glm::vec2 at = WindowPointOf(button->node());
    // Press and release are both queued before a single frame, which must turn the pair into one
    // click.
    front->PushMouseButton(at, true);
    front->PushMouseButton(at, false);
    Frames(1);
    EXPECT_TRUE(Clicked(button)) << c.button << " at " << at.x << ", " << at.y;
}

// The shapes differ on purpose: width over height is about 0.56, 1.29 and 0.4, so the buttons are
// looked for under three different layouts.
const TapCase TapCases[] = {
    {"settings in a portrait window", 540, 960, "ReadyToPlayScreen.settings"},
    {"play in a wide window", 900, 700, "ReadyToPlayScreen.tapToPlay"},
    {"an upgrade in a narrow window", 360, 900, "ReadyToPlayScreen.cortageHealtBtn"},
};
// The case names hold spaces, which gtest does not accept in test names, so a name generator is
// passed.
INSTANTIATE_TEST_SUITE_P(Table, FrontEndTap, ::testing::ValuesIn(TapCases), Testing::NameOfCase());

TEST_F(FrontEndFixture, EscapeStopsTheGameAndItsInputUntilPressedAgain) {
    Open(360, 640);
    Frames(1);
    front->PushKey(FrontEnd::Key::Escape);
    // Read after the key is pushed but before a frame handles it, so the three frames below must
    // leave the count exactly here.
    const auto frame = Time::frameCount();
    Button* settings = ButtonAt("ReadyToPlayScreen.settings");
    ASSERT_NE(settings, nullptr);
    Frames(3);
    EXPECT_TRUE(front->paused());
    EXPECT_EQ(Time::frameCount(), frame);
    // A click while paused is no tap once the game goes on.
    const glm::vec2 at = WindowPointOf(settings->node());
    front->PushMouseButton(at, true);
    front->PushMouseButton(at, false);
    Frames(1);
    front->PushKey(FrontEnd::Key::Escape);
    Frames(1);
    EXPECT_FALSE(front->paused());
    // Five frames have been run since the count was taken, yet only the one that handled the
    // second Escape adds to it.
    EXPECT_EQ(Time::frameCount(), frame + 1);
    EXPECT_FALSE(Clicked(settings));
}

TEST_F(FrontEndFixture, F12WritesThePictureIntoTheScreenshotFolder) {
    Open(300, 500);
    Frames(1);
    front->PushKey(FrontEnd::Key::F12);
    Frames(1);
    const fs::path file = front->lastScreenshot();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.parent_path(), root / "pictures");
    int w = 0;
    int h = 0;
    int channels = 0;
    // Reads just the picture's header, which is enough for its size.
    ASSERT_TRUE(stbi_info(file.c_str(), &w, &h, &channels)) << file;
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 500);
}

TEST_F(FrontEndFixture, F11GoesFullscreenAndBackKeepingTheWindowedSize) {
    Open(320, 560);
    Frames(1);
    front->PushKey(FrontEnd::Key::F11);
    Frames(1);
    EXPECT_TRUE(front->Settings().fullscreen);
    // The size to come back to is the window's, not the screen's.
    EXPECT_EQ(front->Settings().width, 320);
    EXPECT_EQ(front->Settings().height, 560);
    front->PushKey(FrontEnd::Key::F11);
    Frames(1);
    EXPECT_FALSE(front->Settings().fullscreen);
    EXPECT_EQ(front->Settings().width, 320);
    EXPECT_EQ(front->Settings().height, 560);
}

// A press on a board creature, moves while held and a release on an empty cell carry it
// there, through the interface's hand-off to the lobby input.
TEST_F(FrontEndFixture, DraggingACreatureCarriesItToAnEmptyCell) {
    Open(540, 960);
    Frames(2);
    const CreatureManager* creatures = sim->host().container()->Creatures();
    ASSERT_NE(creatures, nullptr);
    const auto& cells = creatures->GetPlayerCells();
    int from = -1;
    int to = -1;
    // Keeps the first occupied and the first empty cell and passes over null entries: for
    // occupied, null, empty, empty it gives from 0 and to 2.
    for (int i = 0; i < int(cells.size()); ++i) {
        if (cells[std::size_t(i)] && cells[std::size_t(i)]->HasCreatureAssigned()) {
            from = from < 0 ? i : from;
        } else if (cells[std::size_t(i)]) {
            to = to < 0 ? i : to;
        }
    }
    ASSERT_GE(from, 0) << "a new player's board holds a creature";
    ASSERT_GE(to, 0);
    const Camera* camera = Camera::Main(&game->scene());
    const auto window = [&](int cell) {
        return front->PixelToWindow(
            glm::vec2(camera->WorldToScreenPoint(cells[std::size_t(cell)]->node().position())));
    };
    const glm::vec2 a = window(from);
    const glm::vec2 b = window(to);
    front->PushMouseButton(a, true);
    Frames(1);
    // The press had a frame of its own, so these moves arrive with the button held. From x 100 to
    // x 220 they go to 120, 140 and so on, and the sixth lands exactly on the target before the
    // release.
    for (int step = 1; step <= 6; ++step) {
        front->PushMouseMotion(a + (b - a) * (float(step) / 6.0f));
        Frames(1);
    }
    front->PushMouseButton(b, false);
    Frames(3);
    EXPECT_FALSE(cells[std::size_t(from)]->HasCreatureAssigned());
    EXPECT_TRUE(cells[std::size_t(to)]->HasCreatureAssigned());
}

// The board's creatures are drawn from the lobby's first frame: the same frame with their
// renderers off differs around each creature's body (sparkles held still in both).
TEST_F(FrontEndFixture, BoardCreaturesAreDrawnInTheFirstLobbyFrame) {
    Open(540, 960);
    std::vector<Creature*> creatures;
    for (const Ref<Cell>& cell : sim->host().container()->Creatures()->GetPlayerCells()) {
        if (Creature* creature = cell ? cell->AssignedCreature() : nullptr) {
            creatures.push_back(creature);
        }
    }
    ASSERT_FALSE(creatures.empty()) << "a new player's board holds creatures";
    const auto each = [&](auto&& visit) {
        for (Creature* creature : creatures) {
            std::vector<Node*> nodes{&creature->node()};
            // Walks the creature's whole subtree. The list grows while it is read, so it goes by
            // index; an iterator would be invalidated by push_back.
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                for (const auto& child : nodes[i]->children()) {
                    nodes.push_back(child.get());
                }
                for (const auto& component : nodes[i]->components()) {
                    visit(*component);
                }
            }
        }
    };
    each([](Component& c) {
        if (dynamic_cast<ParticleEffect*>(&c)) {
            c.SetEnabled(false);
        }
    });
    // The request is met by the frame that follows it, so each shot also moves the game on by one
    // frame. A picture that cannot be loaded gives an empty vector, which the size checks below
    // catch.
    const auto shot = [&](const char* name) {
        front->RequestScreenshot(root / name);
        Frames(1);
        int w = 0;
        int h = 0;
        int channels = 0;
        unsigned char* data = stbi_load((root / name).c_str(), &w, &h, &channels, 3);
        std::vector<unsigned char> rgb;
        if (data) {
            rgb.assign(data, data + std::size_t(w) * std::size_t(h) * 3);
            stbi_image_free(data);
        }
        return rgb;
    };
    // No frame has run since Open, so this is the first one; an extra Frames call above would
    // defeat the test.
    const std::vector<unsigned char> with = shot("with.png");
    each([](Component& c) {
        if (dynamic_cast<Renderer*>(&c)) {
            c.SetEnabled(false);
        }
    });
    const std::vector<unsigned char> without = shot("without.png");
    ASSERT_EQ(with.size(), std::size_t(540 * 960 * 3));
    ASSERT_EQ(without.size(), with.size());
    const Camera* camera = Camera::Main(&game->scene());
    for (const Creature* creature : creatures) {
        // Half way up the body, in picture pixels from the top.
        const glm::vec3 at =
            camera->WorldToScreenPoint(creature->node().position() + glm::vec3(0.0f, 0.7f, 0.0f));
        const int cx = int(at.x);
        // Screen y counts up from the bottom and picture rows down from the top, so y 300 is row
        // 659.
        const int cy = 959 - int(at.y);
        // The window is 13 by 13, 169 pixels, of which at least 21 must change. Pixels beyond the
        // picture's edge are skipped and the threshold stays the same.
        int differing = 0;
        for (int y = cy - 6; y <= cy + 6; ++y) {
            for (int x = cx - 6; x <= cx + 6; ++x) {
                if (x < 0 || y < 0 || x >= 540 || y >= 960) {
                    continue;
                }
                const std::size_t k = (std::size_t(y) * 540 + std::size_t(x)) * 3;
                // The comparison applies to the sum over the three channels: differences of 12, 10
                // and 9 make 31 and count, three of 10 make 30 and do not.
                differing += std::abs(int(with[k]) - int(without[k])) +
                                         std::abs(int(with[k + 1]) - int(without[k + 1])) +
                                         std::abs(int(with[k + 2]) - int(without[k + 2])) >
                                     30
                                 ? 1
                                 : 0;
            }
        }
        EXPECT_GT(differing, 20) << "no body drawn at the creature on screen (" << cx << ", " << cy << ")";
    }
}

} // namespace
} // namespace Fenwold
