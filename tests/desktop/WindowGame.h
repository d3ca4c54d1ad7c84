#pragma once

// The real front end in this process on SDL's offscreen driver, with a game booted headless
// and handed to it: mouse and keys go in as SDL events, and every step is also written as the
// script line that does the same headless.

#include "app/ScreenRects.h"
#include "app/SimRunner.h"
#include "app/StateReport.h"
#include "app/play/PlayGame.h"
#include "app/play/PlaySprites.h"
#include "game/content/TapMask.h"
#include "platform/desktop/FrontEnd.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace Fenwold::Testing {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class WindowGame : public ::testing::Test {
protected:
    static constexpr float FrameDt = 1.0f / 60.0f;

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string pattern = (fs::temp_directory_path() / "fenwold-window-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
    void TearDown() override {
        Close();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void Close() {
        game.reset();
        front.reset();
        sim.reset();
    }
    SimOptions Options(const std::string& data) const {
        SimOptions options;
        options.dataDir = root / data;
        options.contentDir = FENWOLD_CONTENT_DIR;
        options.clock = "2026-12-01T10:00";
        return options;
    }
    // Boots the game on `options` and shows it in a window of this size.
    void Open(const SimOptions& options, int width, int height) {
        sim = std::make_unique<SimRunner>(options);
        std::ostringstream err;
        ASSERT_EQ(sim->Boot(err), 0) << err.str();
        FrontEnd::Options window;
        window.settings.width = width;
        window.settings.height = height;
        window.pictures = PlaySprites::Picture;
        window.screenshotFolder = root / "pictures";
        front = std::make_unique<FrontEnd>();
        std::string error;
        ASSERT_TRUE(front->Open(window, error)) << error;
        game = std::make_unique<PlayGame>(sim->host());
        front->ApplyViewport(game->scene(), game->interface());
    }
    // Window frames, written to the script as one line.
    void Frames(long count) {
        for (long i = 0; i < count; ++i) {
            ASSERT_TRUE(front->Frame(*game, FrameDt));
        }
        script << "frames " << count << '\n';
    }
    // Frames one at a time until `done` holds; false after `max`.
    bool FramesUntil(const std::function<bool()>& done, long max) {
        long count = 0;
        while (!done() && count < max) {
            if (!front->Frame(*game, FrameDt)) {
                return false;
            }
            ++count;
        }
        if (count > 0) {
            script << "frames " << count << '\n';
        }
        return done();
    }
    GameHost& Host() const { return sim->host(); }
    Json State() const { return StateReport::Build(Host().scene(), &Host().interface(), &Host().route()); }
    // The window point where the game is given this reference point.
    glm::vec2 WindowPoint(glm::vec2 reference) const {
        return glm::round(front->PixelToWindow(Host().route().ToPixel(reference)));
    }
    // A mouse click at the centre of a reference rectangle, pushed as SDL events, in one
    // frame; the script gets the point the game was given for it, which must lie in the
    // rectangle.
    void ClickAt(const Json& rect) {
        ASSERT_TRUE(rect.is_array()) << rect.dump();
        const glm::vec2 centre(rect[0].get<float>() + 0.5f * rect[2].get<float>(),
                               rect[1].get<float>() + 0.5f * rect[3].get<float>());
        const glm::vec2 window = WindowPoint(centre);
        const glm::vec2 given = game->ReferencePoint(front->WindowToPixel(window));
        EXPECT_GE(given.x, rect[0].get<float>());
        EXPECT_LE(given.x, rect[0].get<float>() + rect[2].get<float>());
        EXPECT_GE(given.y, rect[1].get<float>());
        EXPECT_LE(given.y, rect[1].get<float>() + rect[3].get<float>());
        front->PushMouseButton(window, true);
        front->PushMouseButton(window, false);
        ASSERT_TRUE(front->Frame(*game, FrameDt));
        script << "click " << given.x << ' ' << given.y << '\n';
    }
    Json RectOf(const Node& node) const { return ScreenRects::Of(Host().route(), node, TapMask::Scene()); }

    // `fenwold ARGS`, standard output caught.
    struct Run {
        int code = -1;
        std::string out;
        std::string err;
        std::string LastLine() const {
            std::string text = out;
            while (!text.empty() && text.back() == '\n') {
                text.pop_back();
            }
            return text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
        }
    };
    Run Fenwold(const std::string& args) const {
        const std::string command = std::string(FENWOLD_BINARY) + " " + args + " > " +
                                    (root / "out.txt").string() + " 2> " + (root / "err.txt").string() +
                                    " < /dev/null";
        const int status = std::system(command.c_str());
        Run run;
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadAll(root / "out.txt");
        run.err = ReadAll(root / "err.txt");
        return run;
    }
    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }
    static void WriteAll(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path root;
    std::unique_ptr<SimRunner> sim;
    std::unique_ptr<FrontEnd> front;
    std::unique_ptr<PlayGame> game;
    std::ostringstream script;
};

} // namespace Fenwold::Testing
