#include "game/arena/CortegeTemplates.h"

#include "game/arena/BezierFollower.h"
#include "game/arena/Cortege.h"
#include "game/arena/CortegeAttack.h"
#include "game/arena/CortegeProjectile.h"
#include "game/arena/Tank.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <string>

namespace Fenwold {

namespace {

Node& ShellHit(Scene& scene) {
    if (Node* existing = scene.GetTemplate(CortegeTemplates::ShellHitTemplate)) {
        return *existing;
    }
    Node& hit = scene.CreateTemplate(std::string(CortegeTemplates::ShellHitTemplate));
    auto& effect = hit.AddComponent<ParticleEffect>();
    effect.duration = 0.5f;
    effect.emissionCount = 16;
    effect.particleLifetime = 0.5f;
    effect.materialName = "Effects/ShellHit";
    return hit;
}

Node& Shell(Scene& scene) {
    if (Node* existing = scene.GetTemplate(CortegeTemplates::ShellTemplate)) {
        return *existing;
    }
    Node& shell = scene.CreateTemplate(std::string(CortegeTemplates::ShellTemplate));
    auto& projectile = shell.AddComponent<CortegeProjectile>();
    auto& collider = shell.AddComponent<SphereCollider>(0.3f);
    collider.SetTrigger(true);
    auto& body = shell.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    projectile._collider = &collider;
    projectile._rigidbody = &body;
    projectile._effectAfterHit = &ShellHit(scene);
    return shell;
}

} // namespace

std::shared_ptr<const AnimatorController> CortegeTemplates::TankController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Tank";
    controller->states = {{.name = "IDLE"}, {.name = "MOVE"}};
    controller->transitions = {{.from = "", .to = "MOVE", .trigger = "MOVE"},
                               {.from = "", .to = "IDLE", .trigger = "IDLE"}};
    return controller;
}

Node& CortegeTemplates::Build(Scene& scene, const CortegeData& data) {
    if (Node* existing = scene.GetTemplate(data.CortegeVisual)) {
        return *existing;
    }
    Node& shell = Shell(scene);
    Node& root = scene.CreateTemplate(data.CortegeVisual);
    auto& cortege = root.AddComponent<Cortege>();
    cortege.IsAlive = true;
    cortege.inPlayerTeam = true;
    cortege._cortegeData = &data;
    auto& follower = root.AddComponent<BezierFollower>();
    auto& volume = root.AddComponent<BoxCollider>(glm::vec3(3.0f, 2.5f, 6.0f), glm::vec3(0.0f, 1.25f, 0.0f));
    volume.SetTrigger(true);
    auto& body = root.AddComponent<Rigidbody>();
    auto& gun = root.AddComponent<CortegeAttack>();
    gun._cortege = &cortege;
    gun._cortegeProjectilePrefab = shell.GetComponent<CortegeProjectile>();
    cortege._bezierFollower = &follower;
    cortege._rigidbody = &body;
    cortege._cortegeAttack = &gun;

    const auto controller = TankController();
    Node& tanks = root.AddChild("Tanks");
    for (int i = 0; i < TankModels; ++i) {
        Node& model = tanks.AddChild("Tank" + std::to_string(i));
        auto& tank = model.AddComponent<Tank>();
        tank.tankAnimator = &model.AddComponent<Animator>(controller);
        Node& turret = model.AddChild("Turret");
        turret.SetLocalPosition({0.0f, 1.6f + 0.2f * float(i), 0.0f});
        Node& muzzle = turret.AddChild("Muzzle");
        muzzle.SetLocalPosition({0.0f, 0.2f, 2.0f});
        tank.boneTurret = &turret;
        tank.prijectailSpawnPoint = &muzzle;
        model.SetActive(false);
        cortege.tanks.push_back(&tank);
    }
    Node& armors = root.AddChild("Armors");
    for (int i = 0; i < ArmorPieces; ++i) {
        Node& armor = armors.AddChild("Armor" + std::to_string(i));
        armor.SetActive(false);
        cortege.armors.push_back(&armor);
    }
    Node& heal = root.AddChild("HealParticle");
    auto& particle = heal.AddComponent<ParticleEffect>();
    particle.playOnAwake = false;
    particle.duration = 1.0f;
    particle.materialName = "Effects/CortegeHeal";
    cortege.healParticle = &particle;
    Node& spawnpoint = root.AddChild("SpawnpointPlayer");
    spawnpoint.SetLocalPosition({0.0f, 0.0f, -4.0f});
    cortege._spawnpointPlayer = &spawnpoint;
    return root;
}

} // namespace Fenwold
