// One level played twice: by mouse clicks pushed into the real front end's event queue
// (SDL's offscreen driver), aimed at the rectangles the state reports, and by the same
// clicks as `fenwold sim` script lines. Both roads must leave the same game.

#include "app/ScreenRects.h"
#include "app/SimRunner.h"
#include "app/StateReport.h"
#include "app/play/PlayGame.h"
#include "app/play/PlaySprites.h"
#include "game/arena/Arena.h"
#include "game/arena/ParentEnemy.h"
#include "game/arena/StageConfig.h"
#include "game/arena/Tower.h"
#include "game/army/CreatureManager.h"
#include "game/content/TapMask.h"
#include "game/core/ManagerContainer.h"
#include "game/flow/GameManager.h"
#include "platform/desktop/FrontEnd.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class ClickRouteWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string pattern = (fs::temp_directory_path() / "fenwold-route-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        game.reset();
        front.reset();
        sim.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    SimOptions Options(const std::string& data) const {
        SimOptions options;
        options.dataDir = root / data;
        options.contentDir = FENWOLD_CONTENT_DIR;
        options.clock = "2026-12-01T10:00";
        return options;
    }
    void OpenWindow() {
        sim = std::make_unique<SimRunner>(Options("window"));
        std::ostringstream err;
        ASSERT_EQ(sim->Boot(err), 0) << err.str();
        FrontEnd::Options options;
        options.settings.width = 540;
        options.settings.height = 960;
        options.pictures = PlaySprites::Picture;
        front = std::make_unique<FrontEnd>();
        std::string error;
        ASSERT_TRUE(front->Open(options, error)) << error;
        game = std::make_unique<PlayGame>(sim->host());
        front->ApplyViewport(game->scene(), game->interface());
    }
    // Window frames, written to the script as one line.
    void Frames(long count) {
        for (long i = 0; i < count; ++i) {
            ASSERT_TRUE(front->Frame(*game, 1.0f / 60.0f));
        }
        script << "frames " << count << '\n';
    }
    // Frames one at a time until `done` holds; false after `max`.
    bool FramesUntil(const std::function<bool()>& done, long max) {
        long count = 0;
        while (!done() && count < max) {
            if (!front->Frame(*game, 1.0f / 60.0f)) {
                return false;
            }
            ++count;
        }
        if (count > 0) {
            script << "frames " << count << '\n';
        }
        return done();
    }
    Json State() const {
        return StateReport::Build(sim->scene(), &sim->host().interface(), &sim->host().route());
    }
    // A mouse click at the centre of a reference rectangle, pushed as SDL events; the script
    // gets the point the game was given for it, which must lie in the rectangle.
    void ClickAt(const Json& rect) {
        ASSERT_TRUE(rect.is_array()) << rect.dump();
        const glm::vec2 centre(rect[0].get<float>() + 0.5f * rect[2].get<float>(),
                               rect[1].get<float>() + 0.5f * rect[3].get<float>());
        const glm::vec2 window = glm::round(front->PixelToWindow(sim->host().route().ToPixel(centre)));
        const glm::vec2 given = game->ReferencePoint(front->WindowToPixel(window));
        EXPECT_GE(given.x, rect[0].get<float>());
        EXPECT_LE(given.x, rect[0].get<float>() + rect[2].get<float>());
        EXPECT_GE(given.y, rect[1].get<float>());
        EXPECT_LE(given.y, rect[1].get<float>() + rect[3].get<float>());
        front->PushMouseButton(window, true);
        front->PushMouseButton(window, false);
        ASSERT_TRUE(front->Frame(*game, 1.0f / 60.0f));
        script << "click " << given.x << ' ' << given.y << '\n';
    }
    ManagerContainer& Container() const { return *sim->host().container(); }
    Json RectOf(const Node& node) const {
        return ScreenRects::Of(sim->host().route(), node, TapMask::Scene());
    }

    fs::path root;
    std::unique_ptr<SimRunner> sim;
    std::unique_ptr<FrontEnd> front;
    std::unique_ptr<PlayGame> game;
    std::ostringstream script;
};

TEST_F(ClickRouteWindow, MouseClicksAndTheSameScriptClicksPlayTheSameLevel) {
    OpenWindow();
    Frames(30);
    ClickAt(State()["buttonRects"]["ReadyToPlayScreen.tapToPlay"]);
    ASSERT_TRUE(FramesUntil([] { return GameManager::State == GameState::Move; }, 1800));

    // A tower well in view, clicked where the state says it is.
    Tower* tower = nullptr;
    const auto towerInView = [&] {
        for (const Ref<Tower>& t : Container().Arena()->StageCurrent()->Towers()) {
            if (t && !t->Fallen() && RectOf(t->node()).is_array() && RectOf(t->node())[3] >= 20) {
                tower = t.Get();
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(FramesUntil(towerInView, 600)) << "no standing tower came into view";
    int towerTaps = 0;
    Subscription towerTapped = tower->OnTapMe.Subscribe([&] { ++towerTaps; });
    ClickAt(RectOf(tower->node()));
    EXPECT_EQ(towerTaps, 1);
    towerTapped.Cancel();

    // Then the squads as they come into view, twice.
    for (int round = 0; round < 2; ++round) {
        ParentEnemy* squad = nullptr;
        const auto squadInView = [&] {
            for (const Ref<ParentEnemy>& s : Container().Creatures()->EnemyParents()) {
                if (s && !s->IsDie() && RectOf(s->node()).is_array()) {
                    squad = s.Get();
                    return true;
                }
            }
            return false;
        };
        ASSERT_TRUE(FramesUntil(squadInView, 1200)) << "no squad came into view";
        int squadTaps = 0;
        Subscription squadTapped = squad->OnTapMe.Subscribe([&](ParentEnemy&) { ++squadTaps; });
        ClickAt(RectOf(squad->node()));
        EXPECT_EQ(squadTaps, 1) << "round " << round;
        squadTapped.Cancel();
        Frames(20);
    }
    Frames(60);
    const std::string window = State().dump();
    game.reset();
    front.reset();
    sim.reset();

    // The same clicks headless, at the reference view's own size.
    SimRunner headless(Options("headless"));
    std::ostringstream err;
    ASSERT_EQ(headless.Boot(err), 0) << err.str();
    std::istringstream in(script.str() + "state\n");
    std::ostringstream out;
    ASSERT_EQ(headless.Run(in, out, err), 0) << err.str() << "\n" << script.str();
    std::string last = out.str();
    last.pop_back();
    last = last.substr(last.rfind('\n') + 1);
    EXPECT_EQ(last, window) << script.str();
}

} // namespace
} // namespace Fenwold
