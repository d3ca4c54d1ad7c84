// When the window may slow down: the game is still only in a lobby at rest, never while a
// flyer crosses it or a level runs (the real game, booted headless as the window boots it).

#include "app/SimRunner.h"
#include "app/play/PlayGame.h"
#include "game/army/Pterodactyl.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <sstream>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;

class PlayGameStill : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fenwold-still-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        SimOptions options;
        options.dataDir = root;
        options.contentDir = FENWOLD_CONTENT_DIR;
        options.clock = "2026-12-01T10:00";
        sim = std::make_unique<SimRunner>(options);
        std::ostringstream err;
        ASSERT_EQ(sim->Boot(err), 0) << err.str();
        game = std::make_unique<PlayGame>(sim->host());
    }
    void TearDown() override {
        game.reset();
        sim.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void Play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(sim->Run(in, out, err), 0) << err.str();
    }

    fs::path root;
    std::unique_ptr<SimRunner> sim;
    std::unique_ptr<PlayGame> game;
};

TEST_F(PlayGameStill, OnlyALobbyAtRestIsStill) {
    Play("frames 30\n");
    EXPECT_TRUE(game->Still());
    // The flyer comes by a lobby left alone: while it crosses, the lobby moves.
    bool crossed = false;
    for (int i = 0; i < 60 * 40 && !crossed; ++i) {
        sim->RunFrames(1);
        if (sim->scene().FindObjectOfType<Pterodactyl>()) {
            crossed = true;
            EXPECT_FALSE(game->Still());
        }
    }
    EXPECT_TRUE(crossed) << "no flyer came in 40 s";
    Play("tap ReadyToPlayScreen.tapToPlay\nframes 2\n");
    EXPECT_FALSE(game->Still()) << "a level starting";
    Play("until Move max 30\n");
    EXPECT_FALSE(game->Still()) << "a level running";
}

} // namespace
} // namespace Fenwold
