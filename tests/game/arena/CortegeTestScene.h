#pragma once

// Shared by the cortege tests: a scene with its frame loop, physics and animation on fresh
// clocks (one fixed step per frame), the cortege templates from a test configuration, and
// the save record in a temporary folder.

#include "game/arena/Cortege.h"
#include "game/arena/CortegeTemplates.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManagerStatics.h"
#include "game/support/FreshProcess.h"
#include "platform/anim/AnimationService.h"
#include "platform/frame/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/physics/PhysicsService.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
        loop.AddService(&physics);
        loop.AddService(&animation);
        CortegeTemplates::Build(scene, data);
    }
    void TearDown() override { _process.End(); }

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
            loop.RunFrame(Step);
        }
    }

    CortegeData data;
    Scene scene;
    FrameLoop loop{scene};
    PhysicsService physics{scene};
    AnimationService animation{scene};

private:
    FreshProcess _process;
};

} // namespace Fenwold::Testing
