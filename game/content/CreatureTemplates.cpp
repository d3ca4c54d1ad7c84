/*
 * Assembles the node templates from which creatures, their skins and their projectiles are made.
 * Build creates one Palette of materials, then the effect templates, then the common creature,
 * then a skin and a projectile for each kind that names them. The effects must come first, because
 * the creature and the projectiles look them up by name and store the pointer. Each template is
 * made only if its name is still free, so calling Build again on the same scene adds only what is
 * absent.
 */
#include "game/content/CreatureTemplates.h"

#include "game/content/ContentMeshes.h"

#include "game/creatures/ApperanceEffect.h"
#include "game/creatures/AttackOnAnim.h"
#include "game/creatures/Creature.h"
#include "game/creatures/CreatureSkinContainer.h"
#include "game/creatures/DissolveEffect.h"
#include "game/creatures/HealthBar.h"
#include "game/creatures/Projectile.h"
#include "game/creatures/SelectRandomSkinEnemy.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace Fenwold {

namespace {

// The source states for the transitions in ControllerFor. The spelling must match the states
// listed there, and a state added there needs an entry here to be left by trigger.
const char* const StateNames[] = {"IDLE", "MOVE", "ATTACK", "DEATH", "LOOKAROUND"};

// Particle colours.
const glm::vec4 Sparks{1.0f, 0.6f, 0.2f, 1.0f};
const glm::vec4 Gold{1.0f, 0.85f, 0.3f, 1.0f};
const glm::vec4 Healing{0.4f, 1.0f, 0.5f, 1.0f};
const glm::vec4 Dust{0.62f, 0.56f, 0.46f, 0.6f};

std::shared_ptr<Material> MakeMaterial(std::string name, glm::vec4 color, std::string shader = "Standard") {
    auto material = std::make_shared<Material>(std::move(name), std::move(shader));
    material->color = color;
    return material;
}

// A cut-off material for the fade-in and the dissolve; `start` is its cut-off at rest.
std::shared_ptr<Material> CutoffMaterial(std::string name, float start) {
    auto material = MakeMaterial(std::move(name), glm::vec4(1.0f), "Dissolve");
    material->SetFloat("_cutoff", start);
    return material;
}

// A colour of its own per kind, so kinds tell apart on screen.
glm::vec4 KindColor(const CreatureData& kind) {
    // The three lowest bytes of the hash become red, green and blue, each mapped to 0.3 to 1.0 so
    // that no channel gets too dark: byte 0 gives 0.3 and byte 255 gives 1.0. The standard doesn't
    // fix std::hash values, so colours may differ between standard libraries.
    const std::size_t h = std::hash<std::string>{}(kind.creatureID);
    return {0.3f + 0.7f * float(h & 0xFF) / 255.0f, 0.3f + 0.7f * float((h >> 8) & 0xFF) / 255.0f,
            0.3f + 0.7f * float((h >> 16) & 0xFF) / 255.0f, 1.0f};
}

// With the default flags the effect plays once and waits to be started. The two stand-alone
// templates pass playOnAwake instead, so that a spawned copy starts by itself.
ParticleEffect& AddEffect(Node& node, float duration, glm::vec4 color, bool loop = false,
                          bool playOnAwake = false) {
    auto& effect = node.AddComponent<ParticleEffect>();
    effect.startColor = color;
    effect.duration = duration;
    effect.loop = loop;
    effect.playOnAwake = playOnAwake;
    effect.particleLifetime = duration;
    return effect;
}

// Compares addresses, not creatureIDs, so the kind must be the very object the configuration's
// lists point to; a copy would count as an enemy.
bool IsPlayerKind(const ConfigMaster& config, const CreatureData* kind) {
    const auto& melee = config.creatures.meleeCreaturesVisuals;
    const auto& ranged = config.creatures.rangedCreaturesVisuals;
    return std::find(melee.begin(), melee.end(), kind) != melee.end() ||
           std::find(ranged.begin(), ranged.end(), kind) != ranged.end();
}

// One set of materials for a whole Build call. Templates hold them by shared pointer, so they
// outlive the Palette, and a change to one shows on each template that uses it.
struct Palette {
    std::shared_ptr<Material> appearance = CutoffMaterial("Materials/Appearance", 1.0f);
    std::shared_ptr<Material> dissolve = CutoffMaterial("Materials/Dissolve", 0.0f);
    std::shared_ptr<Material> projectile = MakeMaterial("Materials/Projectile", {1.0f, 0.9f, 0.4f, 1.0f});
    std::vector<std::shared_ptr<Material>> enemyColourings = {
        MakeMaterial("Materials/EnemyRust", {0.6f, 0.25f, 0.15f, 1.0f}),
        MakeMaterial("Materials/EnemyMoss", {0.3f, 0.45f, 0.2f, 1.0f}),
        MakeMaterial("Materials/EnemySlate", {0.3f, 0.3f, 0.4f, 1.0f})};
};

void BuildEffects(Scene& scene) {
    if (!scene.GetTemplate(CreatureTemplates::HitEffectTemplate)) {
        AddEffect(scene.CreateTemplate(std::string(CreatureTemplates::HitEffectTemplate)), 0.5f, Sparks,
                  false, true);
    }
    if (!scene.GetTemplate(CreatureTemplates::UpgradeEffectTemplate)) {
        AddEffect(scene.CreateTemplate(std::string(CreatureTemplates::UpgradeEffectTemplate)), 1.0f, Gold,
                  false, true);
    }
}

void BuildCreature(Scene& scene, const Palette& palette) {
    if (scene.GetTemplate(CreatureTemplates::CreatureTemplate)) {
        return;
    }
    Node& root = scene.CreateTemplate(std::string(CreatureTemplates::CreatureTemplate));
    auto& creature = root.AddComponent<Creature>();
    // Two units tall and centred at y = 1, so the box reaches from the origin to y = 2.
    root.AddComponent<BoxCollider>(glm::vec3(1.0f, 2.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    creature.navMeshAgent =
        &root.AddComponent<NavMeshAgent>(NavAgentParams{.speed = 3.5f, .stoppingDistance = 0.5f});

    Node& visual = root.AddChild("Visual");
    creature._visual = &visual;

    Node& bar = root.AddChild("HealthBar");
    bar.SetLocalPosition({0.0f, 2.6f, 0.0f});
    creature._healthBar = &bar.AddComponent<HealthBar>();
    bar.AddChild("Back").AddComponent<Renderer>(
        "HealthBarBack", std::vector<std::shared_ptr<Material>>{
                             MakeMaterial("Materials/HealthBarBack", {0.1f, 0.1f, 0.1f, 1.0f})});
    Node& fill = bar.AddChild("Fill");
    // The fill mesh begins at its own x = 0, so shifting the node left by half the width, 0.6,
    // makes a full bar span -0.6 to 0.6. Scaling the node in x to one half then leaves -0.6 to 0,
    // with the left end fixed.
    fill.SetLocalPosition({-0.5f * ContentMeshes::HealthBarWidth, 0.0f, 0.0f});
    fill.AddComponent<Renderer>("HealthBarFill", std::vector<std::shared_ptr<Material>>{MakeMaterial(
                                                     "Materials/HealthBarFill", {0.9f, 0.2f, 0.15f, 1.0f})});
    creature._healthBar->_fillModel = &fill;
    bar.SetActive(false);

    Node& spawn = root.AddChild("ProjectileSpawn");
    spawn.SetLocalPosition({0.0f, 1.0f, 0.6f});
    creature._projectileSpawnPoint = &spawn;

    Node& hit = root.AddChild("MeleeHit");
    hit.SetLocalPosition({0.0f, 1.0f, 1.0f});
    creature._effectsMelleeHit.emplace_back(&AddEffect(hit, 0.3f, Sparks));
    creature._healEffectOneTime = &AddEffect(root.AddChild("Heal"), 0.8f, Healing);
    creature._particleMoveEffect = &AddEffect(root.AddChild("MoveDust"), 0.5f, Dust, true);
    // This is the template itself, not an instance in the scene.
    creature._vfx = scene.GetTemplate(CreatureTemplates::UpgradeEffectTemplate);

    auto& dissolve = root.AddComponent<DissolveEffect>();
    // Rises from 0 to 1, while the appearance curve below falls from 1 to 0. Each starts at its
    // material's resting cut-off in Palette, so neither effect begins with a jump.
    dissolve.fadeIn = AnimationCurve{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
    dissolve._dissolveMat = palette.dissolve;
    dissolve._visual = &visual;
    creature._dissolveEffect = &dissolve;

    auto& appear = root.AddComponent<ApperanceEffect>();
    appear.fadeIn = AnimationCurve{{{0.0f, 1.0f}, {1.0f, 0.0f}}};
    appear._apperanceMat = palette.appearance;
    appear._visual = &visual;
    creature._apperanceEffect = &appear;
}

void BuildSkin(Scene& scene, const ConfigMaster& config, const CreatureData& kind, const Palette& palette) {
    Node& root = scene.CreateTemplate(kind.skin);
    Node& model = root.AddChild("Model");
    model.AddComponent<Animator>(CreatureTemplates::ControllerFor(kind));
    if (kind.stats.attackOnAnim) {
        model.AddComponent<AttackOnAnim>();
    }
    Node& body = root.AddChild("Body");
    const std::string materialName =
        kind.stats.material.empty() ? "Materials/" + kind.creatureID : kind.stats.material;
    const auto material = MakeMaterial(materialName, KindColor(kind));
    // The skin name serves twice: as the template's name and as the mesh name that
    // ContentMeshes::Register uses. The three slots match the body, leg and cap sub-meshes made
    // there, and all share one material until a colouring replaces some.
    auto& renderer = body.AddComponent<SkinnedMeshRenderer>(
        kind.skin, std::vector<std::shared_ptr<Material>>(3, material));
    root.AddComponent<CreatureSkinContainer>().mr.emplace_back(&renderer);
    if (!IsPlayerKind(config, &kind)) {
        auto& colouring = root.AddComponent<SelectRandomSkinEnemy>();
        colouring._skinnedMeshRenderer = &renderer;
        colouring._materials = palette.enemyColourings;
    }
}

void BuildProjectile(Scene& scene, const CreatureData& kind, const Palette& palette) {
    Node& root = scene.CreateTemplate(kind.projectile);
    // Range alone decides the collider's shape here, and a range equal to the limit still counts
    // as melee.
    const bool melee = kind.stats.rangeCreature <= Creature::MeleeRangeLimit;
    // A melee swing is wide and short; a shot is thin and long enough not to skip a body
    // between two fixed steps.
    const glm::vec3 size = melee ? glm::vec3(1.4f, 1.0f, 0.6f) : glm::vec3(0.4f, 0.4f, 1.0f);
    // As a trigger it reports overlaps without pushing bodies aside, and the kinematic body below
    // is moved by code, not by forces.
    root.AddComponent<BoxCollider>(size).SetTrigger(true);
    root.AddComponent<Rigidbody>(BodySettings{.isKinematic = true});
    root.AddComponent<Renderer>(kind.projectile, std::vector<std::shared_ptr<Material>>{palette.projectile});
    root.AddComponent<Projectile>()._effectAfterHit = scene.GetTemplate(CreatureTemplates::HitEffectTemplate);
}

} // namespace

std::shared_ptr<const AnimatorController> CreatureTemplates::ControllerFor(const CreatureData& kind) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = kind.creatureID;
    controller->states = {
        {.name = "IDLE", .length = 1.0f, .loop = true},
        {.name = "MOVE", .length = 0.8f, .loop = true},
        {.name = "ATTACK",
         .length = std::max(0.1f, kind.stats.attackCooldown),
         .loop = true,
         .events = {{.name = std::string(AttackOnAnim::EventName), .time = HitMoment, .normalized = true}}},
        {.name = "DEATH", .length = 1.0f, .loop = false},
        {.name = "LOOKAROUND", .length = 1.5f, .loop = false},
    };
    struct Way {
        const char* trigger;
        const char* to;
    };
    // Trigger and target state share a name except for DIE, which leads to DEATH.
    const Way ways[] = {{"MOVE", "MOVE"},
                        {"ATTACK", "ATTACK"},
                        {"IDLE", "IDLE"},
                        {"DIE", "DEATH"},
                        {"LOOKAROUND", "LOOKAROUND"}};
    // Joins each living state to all the others: four sources with four targets each give 16
    // transitions. DEATH is skipped as a source, so nothing leads out of it, and a state has no
    // transition to itself. The string_view comparisons matter, since comparing the raw pointers
    // would test addresses instead of text.
    for (const char* from : StateNames) {
        if (std::string_view(from) == "DEATH") {
            continue;
        }
        for (const Way& way : ways) {
            if (std::string_view(from) != way.to) {
                controller->transitions.push_back({.from = from, .to = way.to, .trigger = way.trigger});
            }
        }
    }
    // Has no trigger, only an exit time, so it fires when the clip has played to its end. An IDLE
    // trigger can still cut the clip short through the transition added above.
    controller->transitions.push_back({.from = "LOOKAROUND", .to = "IDLE", .exitTime = 1.0f});
    controller->defaultState = "IDLE";
    return controller;
}

void CreatureTemplates::Build(Scene& scene, const ConfigMaster& config) {
    const Palette palette;
    BuildEffects(scene);
    BuildCreature(scene, palette);
    for (const CreatureData* kind : config.CreatureKinds()) {
        // The name is looked up right before building, so a template made for an earlier kind in
        // this same loop already counts and the first kind wins. Skin and projectile are tested
        // separately, so a kind may share one and still bring its own other.
        if (!kind->skin.empty() && !scene.GetTemplate(kind->skin)) {
            BuildSkin(scene, config, *kind, palette);
        }
        if (!kind->projectile.empty() && !scene.GetTemplate(kind->projectile)) {
            BuildProjectile(scene, *kind, palette);
        }
    }
}

} // namespace Fenwold
