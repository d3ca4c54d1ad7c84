#pragma once

// A bare scene with its frame loop on fresh clocks and a fresh save in a temporary data
// folder, for interface components built by hand.

#include "game/data/PlayerDataManager.h"
#include "game/support/FreshProcess.h"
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

class UiSceneFixture : public ::testing::Test {
protected:
    static constexpr float FrameDt = 1.0f / 60.0f;

    void SetUp() override {
        ASSERT_TRUE(_process.Begin("ui"));
        scene = std::make_unique<Scene>();
        loop = std::make_unique<FrameLoop>(*scene);
        root = &scene->CreateRoot("Root");
    }
    void TearDown() override {
        loop.reset();
        scene.reset();
        _process.End();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop->RunFrame(FrameDt);
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / FrameDt + 0.5)); }

    std::unique_ptr<Scene> scene;
    std::unique_ptr<FrameLoop> loop;
    Node* root = nullptr;

private:
    FreshProcess _process;
};

} // namespace Fenwold::Testing
