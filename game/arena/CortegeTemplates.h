#pragma once

#include "game/data/CortegeData.h"

#include <memory>
#include <string_view>

namespace Fenwold {

class Node;
class Scene;
struct AnimatorController;

// Builds the cortege's templates from its configuration:
//
//   data.CortegeVisual   the cortege, used for the lobby preview and the arena convoy:
//                        Cortege (alive, player side), BezierFollower, a trigger
//                        BoxCollider 3 × 2.5 × 6 standing on the origin (the volume squads
//                        touch), a Rigidbody and the CortegeAttack; children "Tanks" with
//                        TankModels models ("Tank0"…, each a Tank with an Animator, a
//                        "Turret" bone and its "Muzzle" 2 ahead), "Armors" with ArmorPieces
//                        pieces (the last the full armour of the top level), "HealParticle"
//                        and "SpawnpointPlayer" 4 behind;
//   ShellTemplate        the gun's shell: CortegeProjectile, a trigger SphereCollider of
//                        radius 0.3 and a kinematic Rigidbody; it shows ShellHitTemplate
//                        where it hits;
//   ShellHitTemplate     a short particle burst.
//
// Templates already present under a name are kept. Returns the cortege template.
class CortegeTemplates {
public:
    static constexpr std::string_view ShellTemplate = "Cortege/Shell";
    static constexpr std::string_view ShellHitTemplate = "Cortege/ShellHit";
    static constexpr int TankModels = 3;
    static constexpr int ArmorPieces = 3;

    static Node& Build(Scene& scene, const CortegeData& data);

    // The tank models' controller: states IDLE (the first) and MOVE, reached from any
    // state on the triggers "IDLE" and "MOVE".
    static std::shared_ptr<const AnimatorController> TankController();
};

} // namespace Fenwold
