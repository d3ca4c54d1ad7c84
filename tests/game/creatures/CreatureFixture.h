#pragma once

// A small arena for the creature tests: a scene on a frame loop with real physics and
// animation, the creature templates built from a handful of kinds made here, and the
// save record in a fresh temporary folder.

#include "game/content/CreatureTemplates.h"
#include "game/core/GameManagerStatics.h"
#include "game/creatures/Creature.h"
#include "game/creatures/Projectile.h"
#include "game/data/ConfigMaster.h"
#include "game/data/PlayerDataManager.h"
#include "game/support/FreshProcess.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/loop/Time.h"
#include "platform/physics/PhysicsService.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Fenwold::Testing {

// The kinds of the small arena. Player melee chain Knight -> Paladin, player ranged chain
// Bowman -> Longbow; enemies Brute, Ogre (attacks on animation) and Grunt (health 1,
// damage 1).
inline void AddKinds(ConfigMaster& config) {
    // damage, health, rangeCreature, rangeCortege, attackCooldown, projectileLifeTime,
    // projectileSpeed, attackOnAnim
    auto kind = [&](const char* id, int tier, int damage, int health, int range, int rangeCortege,
                    float cooldown, float life, float speed, bool onAnim = false) -> CreatureData& {
        CreatureData& data = config.AddCreature(id);
        data.tier = tier;
        data.skin = std::string("Skins/") + id;
        data.projectile = range <= Creature::MeleeRangeLimit ? "Projectiles/Swing" : "Projectiles/Arrow";
        data.stats.damage = damage;
        data.stats.health = health;
        data.stats.rangeCreature = range;
        data.stats.rangeCortege = rangeCortege;
        data.stats.attackCooldown = cooldown;
        data.stats.projectileLifeTime = life;
        data.stats.projectileSpeed = speed;
        data.stats.attackOnAnim = onAnim;
        return data;
    };
    CreatureData& knight = kind("Knight", 0, 10, 60, 3, 4, 1.0f, 0.3f, 25.0f);
    CreatureData& paladin = kind("Paladin", 1, 25, 150, 3, 5, 0.8f, 0.3f, 25.0f);
    CreatureData& bowman = kind("Bowman", 0, 8, 40, 100, 6, 1.0f, 2.0f, 30.0f);
    CreatureData& longbow = kind("Longbow", 1, 14, 70, 110, 6, 1.0f, 2.0f, 35.0f);
    kind("Brute", 0, 12, 100, 3, 4, 0.8f, 0.3f, 25.0f);
    kind("Ogre", 0, 16, 120, 3, 4, 0.8f, 0.3f, 25.0f, true);
    kind("Grunt", 0, 1, 1, 3, 4, 1.0f, 0.3f, 25.0f);
    knight.upgradedCreature = &paladin;
    bowman.upgradedCreature = &longbow;
    config.creatures.meleeCreaturesVisuals = {&knight, &paladin};
    config.creatures.rangedCreaturesVisuals = {&bowman, &longbow};
}

class CreatureTest : public ::testing::Test {
protected:
    static constexpr float FrameDt = 1.0f / 60.0f;

    void SetUp() override {
        ASSERT_TRUE(_process.Begin("creatures"));
        Random::SeedGlobal(7);
        AddKinds(config);
        CreatureTemplates::Build(scene, config);
    }
    void TearDown() override {
        runtime.reset();
        _process.End();
    }

    const CreatureData& Kind(const char* id) const { return *config.FindCreature(id); }

    // A creature of `kind` standing at `position`, facing `facing` (world, horizontal).
    // Enemies are set up as a squad does it, player units as the army manager does it.
    Creature& Spawn(const char* kind, bool playerTeam, glm::vec3 position, glm::vec3 facing = {0, 0, 1}) {
        Node& node = scene.Instantiate(*scene.GetTemplate(CreatureTemplates::CreatureTemplate), position,
                                       Node::LookRotation(facing));
        Creature& creature = *node.GetComponent<Creature>();
        creature.ApplyNewData(config.FindCreature(kind));
        if (playerTeam) {
            creature.inPlayerTeam = true;
        } else {
            creature.Initialize(false);
        }
        return creature;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->RunFrame(FrameDt);
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / FrameDt + 0.5)); }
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

    // Projectiles in flight (every root carrying one).
    int ProjectileCount() const {
        int count = 0;
        for (const auto& root : scene.roots()) {
            if (!root->IsDestroyed() && root->GetComponent<Projectile>()) {
                ++count;
            }
        }
        return count;
    }
    static int Coins() { return PlayerDataManager::SaveFile().coinsCount; }
    // A root by its name (template names hold slashes, which Scene::Find reads as a path).
    Node* Root(std::string_view name) const {
        for (const auto& root : scene.roots()) {
            if (!root->IsDestroyed() && root->name() == name) {
                return root.get();
            }
        }
        return nullptr;
    }

    ConfigMaster config;
    // The scene with the services a run has, ended at TearDown.
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    Scene& scene = runtime->scene();
    PhysicsService& physics = runtime->physics();
    AnimationService& animation = runtime->animation();

private:
    FreshProcess _process;
};

} // namespace Fenwold::Testing
