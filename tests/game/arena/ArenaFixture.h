#pragma once

// Scenes for the arena tests: a bare scene on a frame loop with real physics, navigation
// and animation, one fixed step per frame, its save in a fresh temporary folder.

#include "game/arena/Slave.h"
#include "game/arena/SlaveFinishPositions.h"
#include "game/arena/Tower.h"
#include "game/content/ArenaBuilder.h"
#include "game/core/GameManagerStatics.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/support/FreshProcess.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/Random.h"
#include "platform/loop/Time.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Fenwold::Testing {

class ArenaFixture : public ::testing::Test {
protected:
    // Equal to the fixed step: every frame runs exactly one fixed step.
    static constexpr float FrameDt = 0.02f;

    void SetUp() override {
        ASSERT_TRUE(_process.Begin("arena"));
        Random::SeedGlobal(3);
        ArenaBuilder::BuildShared(scene);
        // As while the cortege drives: the arena takes taps.
        GameManagerStatics::State = GameState::Move;
    }
    void TearDown() override {
        runtime.reset();
        _process.End();
    }

    // Puts a record with this displayed level number (and tutorial flag) in place, as a
    // boot would have loaded it.
    static void UseSave(int fakeLevelNumber, bool tutorialPassed = true) {
        PlayerData data(fakeLevelNumber - 1, 0);
        data.tutorialPassed = tutorialPassed;
        ASSERT_TRUE(Storage::Write("save.json", data.ToJson()));
        PlayerDataManager::Load();
    }

    // A flat walkable square of `size` centred on the origin.
    void BakeGround(float size = 60.0f) {
        NavGeometry ground;
        ground.AddPlane({size, size}, glm::mat4(1.0f));
        ASSERT_TRUE(navigation.Bake(ground).ok);
    }

    // A tower at `position` as the arena builder makes one: body collider, animator, hit
    // effect, `captives` places inside and one finish place per entry of `finish`.
    Tower& MakeTower(glm::vec3 position, int captives, const std::vector<glm::vec3>& finish) {
        Node& root = scene.CreateRoot("Tower");
        root.SetPosition(position);
        auto& tower = root.AddComponent<Tower>();
        tower._collider =
            &root.AddComponent<BoxCollider>(glm::vec3(3.0f, 8.0f, 3.0f), glm::vec3(0.0f, 4.0f, 0.0f));
        tower._animator = &root.AddComponent<Animator>(ArenaBuilder::TowerController());
        tower.fxDamage = &root.AddChild("Fx").AddComponent<ParticleEffect>();
        tower.fxDamage->playOnAwake = false;
        tower._slavesCount = captives;
        tower._slavePrefab = scene.GetTemplate(ArenaBuilder::SlaveTemplate);
        for (int i = 0; i < captives; ++i) {
            Node& place = root.AddChild("Place " + std::to_string(i));
            place.SetLocalPosition({0.8f * float(i) - 0.8f, 0.0f, 0.0f});
            tower._slavesTransform.emplace_back(&place);
        }
        Node& places = scene.CreateRoot("Finish");
        auto& positions = places.AddComponent<SlaveFinishPositions>();
        for (const glm::vec3& at : finish) {
            Node& place = places.AddChild("Place");
            place.SetPosition(at);
            positions._positions.emplace_back(&place);
        }
        tower._slaveFinishPositions = &positions;
        return tower;
    }

    // A press and release on whatever collider lies first below `point` (from 50 above).
    bool TapAt(glm::vec3 point) {
        return physics.Tap(Ray{point + glm::vec3(0.0f, 50.0f, 0.0f), {0.0f, -1.0f, 0.0f}});
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->RunFrame(FrameDt);
        }
    }
    // Runs frames until `done` holds or `seconds` have passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / FrameDt); i < n; ++i) {
            if (done()) {
                return true;
            }
            runtime->RunFrame(FrameDt);
        }
        return done();
    }

    // The scene with the services a run has, ended at TearDown.
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    Scene& scene = runtime->scene();
    PhysicsService& physics = runtime->physics();
    NavService& navigation = runtime->navigation();
    AnimationService& animation = runtime->animation();

private:
    FreshProcess _process;
};

} // namespace Fenwold::Testing
