#pragma once

// Shared by the cortege tests: a scene with its frame loop, physics and animation on fresh
// clocks (one fixed step per frame), the cortege templates from a test configuration, and
// the save record in a temporary folder.

#include "game/arena/Cortege.h"
#include "game/arena/CortegeTemplates.h"
#include "game/core/GameManagerStatics.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/support/FreshProcess.h"
#include "platform/anim/AnimationService.h"
#include "platform/loop/Time.h"
#include "platform/physics/PhysicsService.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace Fenwold::Testing {

class CortegeTest : public ::testing::Test {
protected:
    static constexpr float Step = 0.02f;

    void SetUp() override {
        ASSERT_TRUE(_process.Begin("cortege"));
        data.CortegeVisual = "Cortege/Test";
        data.HealthBasic = 100;
        data.HealthMultiplier = 10;
        data.DamageBasic = 40;
        data.DamageMultimpier = 5;
        CortegeTemplates::Build(scene, data);
    }
    void TearDown() override {
        runtime.reset();
        _process.End();
    }

    // The save record as an earlier run left it, loaded.
    void Save(const PlayerData& record) {
        ASSERT_TRUE(Storage::Write("save.json", record.ToJson()));
        PlayerDataManager::Load();
    }
    static PlayerData Record(int cortegeLevel = 0, bool tutorialPassed = true) {
        PlayerData record(0, 0);
        record.cortegeLevel = cortegeLevel;
        record.tutorialPassed = tutorialPassed;
        return record;
    }

    // An arena cortege at `position`, initialised as the army manager does it.
    Cortege& Spawn(glm::vec3 position = glm::vec3(0.0f), bool arena = true) {
        Node& node = scene.Instantiate(*scene.GetTemplate(data.CortegeVisual), position,
                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Cortege& cortege = *node.GetComponent<Cortege>();
        if (arena) {
            cortege.isCortege = true;
        }
        cortege.Init(arena);
        return cortege;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->RunFrame(Step);
        }
    }

    CortegeData data;
    // The scene with the services a run has, ended at TearDown.
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    Scene& scene = runtime->scene();
    PhysicsService& physics = runtime->physics();
    AnimationService& animation = runtime->animation();

private:
    FreshProcess _process;
};

} // namespace Fenwold::Testing
