#pragma once

#include "game/content/ContentLoader.h"
#include "game/content/GameSceneBuilder.h"
#include "game/content/GameServices.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/ManagerContainer.h"
#include "game/support/FreshProcess.h"
#include "platform/device/LocalClock.h"
#include "platform/frame/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace Fenwold::Testing {

// The real game scene on the real content, with its save in a fresh temporary folder
// and every process-wide value back at its start.
class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr float FrameDt = 1.0f / 60.0f;

    void SetUp() override {
        // Pinned first: the fresh record takes its login stamp from the clock.
        LocalClock::Pin(*LocalClock::Parse("2026-12-01T10:00"));
        ASSERT_TRUE(_process.Begin("game"));
        ContentLoader::Result content = ContentLoader::Load(FENWOLD_CONTENT_DIR);
        ASSERT_TRUE(content.Ok()) << (content.errors.empty() ? "" : content.errors.front());
        config = content.config;
    }

    void TearDown() override {
        // The scene goes first: its components leave the services as they are destroyed.
        scene.reset();
        services.reset();
        loop.reset();
        LocalClock::Unpin();
        _process.End();
    }

    // Writes a save file as an earlier run would have left it.
    void WriteSave(const PlayerData& data) { ASSERT_TRUE(Storage::Write("save.json", data.ToJson())); }

    // Builds the scene and runs its first frame (the boot).
    void Boot() {
        scene = std::make_unique<Scene>();
        loop = std::make_unique<FrameLoop>(*scene);
        services = std::make_unique<GameServices>(*scene, *loop);
        scene->SetBuilder([config = config](Scene& s) { GameSceneBuilder(config).Build(s); });
        scene->Build();
        Frames(1);
        container = scene->FindObjectOfType<ManagerContainer>();
        ASSERT_NE(container, nullptr);
        game = container->GameManager();
        ASSERT_NE(game, nullptr);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop->RunFrame(FrameDt);
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / FrameDt + 0.5)); }

    std::shared_ptr<const ConfigMaster> config;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<FrameLoop> loop;
    std::unique_ptr<GameServices> services;
    ManagerContainer* container = nullptr;
    GameManager* game = nullptr;

private:
    FreshProcess _process;
};

} // namespace Fenwold::Testing
