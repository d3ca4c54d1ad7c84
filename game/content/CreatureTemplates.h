#pragma once

#include "game/data/ConfigMaster.h"
#include "game/data/CreatureData.h"

#include <memory>
#include <string_view>

namespace Fenwold {

class Scene;
struct AnimatorController;

// Builds the scene's creature templates from the creature kinds of the configuration:
//
//   "Creature"             the creature (see Creature for the layout): Creature, a solid
//                          BoxCollider 1 x 2 x 1 standing on the origin, a NavMeshAgent,
//                          the dissolve and fade-in effects; children "Visual", a hidden
//                          "HealthBar", "ProjectileSpawn" (1 up, 0.6 ahead) and the
//                          creature's particle effects;
//   kind.skin              one per skin name: a CreatureSkinContainer over a three-slot
//                          "Body" renderer, the "Model" child with the kind's Animator
//                          (states IDLE, MOVE, ATTACK, DEATH, LOOKAROUND), an AttackOnAnim
//                          for kinds that attack on animation, and for enemy kinds (those
//                          in neither player list) a random colouring;
//   kind.projectile        one per projectile name: Projectile, a trigger BoxCollider and a
//                          kinematic Rigidbody, hit effect "Effects/ProjectileHit";
//   "Effects/ProjectileHit", "Effects/Upgrade"   short particle effects.
//
// When several kinds name the same skin or projectile, the first kind in the
// configuration's order shapes it. Templates already present under a name are kept.
class CreatureTemplates {
public:
    static constexpr std::string_view CreatureTemplate = "Creature";
    static constexpr std::string_view HitEffectTemplate = "Effects/ProjectileHit";
    static constexpr std::string_view UpgradeEffectTemplate = "Effects/Upgrade";
    // Normalised time of the attack clip's hit moment.
    static constexpr float HitMoment = 0.5f;

    static void Build(Scene& scene, const ConfigMaster& config);

    // The animation controller of a kind's skin: the ATTACK clip lasts the kind's attack
    // cooldown (at least 0.1 s) and carries the hit moment; every state but DEATH leaves
    // for the others on the triggers "MOVE", "ATTACK", "IDLE", "DIE" (to DEATH) and
    // "LOOKAROUND", which returns to IDLE when its clip ends.
    static std::shared_ptr<const AnimatorController> ControllerFor(const CreatureData& kind);
};

} // namespace Fenwold
