#pragma once

#include "game/content/ContentLoader.h"
#include "game/content/GameHost.h"
#include "game/content/UiLayout.h"
#include "game/core/ManagerContainer.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/support/FreshProcess.h"
#include "platform/device/LocalClock.h"
#include "platform/loop/Time.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Fenwold::Testing {

// The real game scene on the real content, booted by the game host as a run boots it,
// with its save in a fresh temporary folder and every process-wide value back at its
// start. Without a layout (the default here) the scene has no interface.
class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr float FrameDt = 1.0f / 60.0f;

    void SetUp() override {
        // The fresh record takes its login stamp from the pinned clock.
        ASSERT_TRUE(_process.Begin("game", LocalClock::Parse("2026-12-01T10:00")));
        ContentLoader::Result content = ContentLoader::Load(FENWOLD_CONTENT_DIR);
        ASSERT_TRUE(content.Ok()) << (content.errors.empty() ? "" : content.errors.front());
        config = content.config;
    }

    void TearDown() override {
        Shutdown();
        _process.End();
    }

    // Writes a save file as an earlier run would have left it.
    void WriteSave(const PlayerData& data) { ASSERT_TRUE(Storage::Write("save.json", data.ToJson())); }

    // Ends the running game, if any, as the end of a run does.
    void Shutdown() {
        host.reset();
        scene = nullptr;
        container = nullptr;
        game = nullptr;
    }

    // Boots the game anew (ending a running one first) and runs its first frame.
    void Boot() {
        Shutdown();
        host = std::make_unique<GameHost>(config, layout, FrameDt);
        host->Boot();
        scene = &host->scene();
        container = host->container();
        ASSERT_NE(container, nullptr);
        game = container->GameManager();
        ASSERT_NE(game, nullptr);
    }

    void Frames(int count) { host->RunFrames(count); }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / FrameDt + 0.5)); }

    std::shared_ptr<const ConfigMaster> config;
    // The interface layout the next Boot builds; none by default.
    std::shared_ptr<const UiLayout> layout;
    std::unique_ptr<GameHost> host;
    Scene* scene = nullptr;
    ManagerContainer* container = nullptr;
    GameManager* game = nullptr;

private:
    FreshProcess _process;
};

} // namespace Fenwold::Testing
