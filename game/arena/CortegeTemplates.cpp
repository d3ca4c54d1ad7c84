/*
 * Assembles the convoy, its shell and the hit effect as scene templates, wiring the component
 * references in code. Each builder first looks its name up in the scene, so a repeated call hands
 * back the earlier template unchanged. Dependencies come first: the hit effect is made while the
 * shell is built, and the shell before the cortege that refers to it. Tank models and armour
 * pieces are left inactive, to be switched on by whoever picks the tier.
 */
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
#include "platform/render/Material.h"
#include "platform/render/ModelParts.h"
#include "platform/render/Renderer.h"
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
    effect.startColor = {1.0f, 0.55f, 0.15f, 1.0f};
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
    // Kinematic, because CortegeProjectile sets the position itself and forces such as gravity
    // must not act on it as well.
    body.SetKinematic(true);
    projectile._collider = &collider;
    projectile._rigidbody = &body;
    projectile._effectAfterHit = &ShellHit(scene);
    Draw(shell, "Shell", Paint("Materials/Shell", {1.0f, 0.85f, 0.4f, 1.0f}));
    return shell;
}

} // namespace

// Makes a new controller per call; Build calls it once and shares the result among the tank
// models, which is why it is handed out as const.
std::shared_ptr<const AnimatorController> CortegeTemplates::TankController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Tank";
    controller->states = {{.name = "IDLE"}, {.name = "MOVE"}};
    controller->transitions = {{.from = "", .to = "MOVE", .trigger = "MOVE"},
                               {.from = "", .to = "IDLE", .trigger = "IDLE"}};
    return controller;
}

Node& CortegeTemplates::Build(Scene& scene, const CortegeData& data) {
    // The visual's name is the key, so two configs with the same CortegeVisual share one template,
    // and it keeps the data of the first.
    if (Node* existing = scene.GetTemplate(data.CortegeVisual)) {
        return *existing;
    }
    Node& shell = Shell(scene);
    Node& root = scene.CreateTemplate(data.CortegeVisual);
    auto& cortege = root.AddComponent<Cortege>();
    cortege.IsAlive = true;
    cortege.inPlayerTeam = true;
    // The cortege is given the address of `data`, so the config must not be a temporary of the
    // caller.
    cortege._cortegeData = &data;
    auto& follower = root.AddComponent<BezierFollower>();
    // The centre is raised by half the height, 2.5 / 2 = 1.25, which puts the bottom of the box at
    // y = 0.
    auto& volume = root.AddComponent<BoxCollider>(glm::vec3(3.0f, 2.5f, 6.0f), glm::vec3(0.0f, 1.25f, 0.0f));
    volume.SetTrigger(true);
    auto& body = root.AddComponent<Rigidbody>();
    // The gun's turret and muzzle stay empty here, since they depend on the model shown; until
    // CortegeAttack::Init supplies them, a shot produces no shell.
    auto& gun = root.AddComponent<CortegeAttack>();
    gun._cortege = &cortege;
    // Points at the component on the shell template; SpawnShell copies the node that carries it.
    gun._cortegeProjectilePrefab = shell.GetComponent<CortegeProjectile>();
    cortege._bezierFollower = &follower;
    cortege._rigidbody = &body;
    cortege._cortegeAttack = &gun;

    const auto controller = TankController();
    // Each tier a paint of its own; the armour plates their own grey.
    const glm::vec4 tierColours[TankModels] = {
        {0.42f, 0.5f, 0.3f, 1.0f}, {0.35f, 0.45f, 0.55f, 1.0f}, {0.6f, 0.5f, 0.3f, 1.0f}};
    const auto armour = Paint("Materials/Armour", glm::vec4(1.0f));
    Node& tanks = root.AddChild("Tanks");
    // The index ties a tier's names, colour and place in `cortege.tanks` together. TankModels also
    // sizes tierColours, so another tier needs a colour there too.
    for (int i = 0; i < TankModels; ++i) {
        Node& model = tanks.AddChild("Tank" + std::to_string(i));
        auto& tank = model.AddComponent<Tank>();
        tank.tankAnimator = &model.AddComponent<Animator>(controller);
        const auto paint = Paint("Materials/Tank" + std::to_string(i), tierColours[i]);
        Draw(model, "Tank" + std::to_string(i), paint);
        Node& turret = model.AddChild("Turret");
        // Higher tiers carry the turret higher: 1.6, 1.8 and 2.0 for tiers 0, 1 and 2.
        turret.SetLocalPosition({0.0f, 1.6f + 0.2f * float(i), 0.0f});
        Draw(turret, "TankTurret" + std::to_string(i), paint);
        // A child of the turret, so aiming swings the muzzle too and the shell starts out facing
        // where the turret points.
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
        Draw(armor, "Armor" + std::to_string(i), armour);
        armor.SetActive(false);
        cortege.armors.push_back(&armor);
    }
    Node& heal = root.AddChild("HealParticle");
    auto& particle = heal.AddComponent<ParticleEffect>();
    // Off, so that spawning a cortege does not show a heal that has not happened.
    particle.playOnAwake = false;
    particle.duration = 1.0f;
    particle.materialName = "Effects/CortegeHeal";
    particle.startColor = {0.4f, 1.0f, 0.5f, 1.0f};
    cortege.healParticle = &particle;
    Node& spawnpoint = root.AddChild("SpawnpointPlayer");
    // The trigger box reaches back to z = -3, so this point lies one unit behind it.
    spawnpoint.SetLocalPosition({0.0f, 0.0f, -4.0f});
    cortege._spawnpointPlayer = &spawnpoint;
    return root;
}

} // namespace Fenwold
