/*
 * Builds a wreck from a painted hull, a separate turret and two particle effects, at the place and
 * facing of the given node. Leave does this in one call and needs a node that belongs to a scene.
 * The wreck is a scene root of its own, so it stays visible when the convoy's node is deactivated.
 */
#include "game/arena/CortegeWreck.h"

#include "platform/anim/ParticleEffect.h"
#include "platform/render/ModelParts.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Fenwold {

namespace {

ParticleEffect& Burst(Node& node, float seconds, int count, glm::vec4 colour, bool loop) {
    auto& effect = node.AddComponent<ParticleEffect>();
    effect.duration = seconds;
    effect.particleLifetime = seconds;
    effect.emissionCount = count;
    effect.startColor = colour;
    effect.loop = loop;
    effect.playOnAwake = true;
    return effect;
}

} // namespace

Node& CortegeWreck::Leave(Node& cortege, int tier) {
    Node& wreck = cortege.scene()->CreateRoot("CortegeWreck");
    wreck.SetPositionAndRotation(cortege.position(), cortege.rotation());
    wreck.AddComponent<CortegeWreck>();
    const auto burnt = Paint("Materials/Wreck", {0.16f, 0.14f, 0.13f, 1.0f});
    Node& hull = wreck.AddChild("Hull");
    hull.SetLocalRotation(glm::angleAxis(0.35f, glm::vec3(0.0f, 0.0f, 1.0f)));
    // The tier counts from zero: tier 2 draws "Tank2" here and "TankTurret2" below.
    Draw(hull, "Tank" + std::to_string(tier), burnt);
    Node& turret = wreck.AddChild("Turret");
    // The turret is a sibling of the hull, so this offset is measured from the upright wreck and
    // not from the tilted hull.
    turret.SetLocalPosition({1.6f, 0.4f, -1.2f});
    turret.SetLocalRotation(glm::angleAxis(1.2f, glm::vec3(1.0f, 0.3f, 0.0f)));
    Draw(turret, "TankTurret" + std::to_string(tier), burnt);
    Node& fire = wreck.AddChild("Explosion");
    fire.SetLocalPosition({0.0f, 1.0f, 0.0f});
    Burst(fire, 1.2f, 80, {1.0f, 0.55f, 0.15f, 1.0f}, false);
    Node& smoke = wreck.AddChild("Smoke");
    smoke.SetLocalPosition({0.0f, 1.5f, 0.0f});
    Burst(smoke, 2.0f, 30, {0.2f, 0.2f, 0.22f, 0.8f}, true);
    return wreck;
}

} // namespace Fenwold
