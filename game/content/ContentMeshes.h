#pragma once

#include "game/data/ConfigMaster.h"
#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Fenwold {

class MeshLibrary;

// The shapes of what the content names, made in code: the mesh names the scene builders
// give their renderers, registered in a MeshLibrary for a front end to draw. Headless
// nothing reads them; registering costs well under a millisecond.
//
//   ContentMeshes::Register(MeshLibrary::Global(), config);   // once the content is loaded
//
// Names: "Tower" (TowerWidth × TowerHeight on its foot), "Slave", "Box", "RepairKit",
// "Ring" (a textured square under a squad), "RedZone" (a disc with the blend shape "Size"
// widening it), "Shell", "HealthBarBack", "HealthBarFill", "Tank<i>" / "TankTurret<i>" / "Armor<i>" by tier,
// "Cell", "Flyer", "Companion", "LobbyGround", the tutorial's "TowerMarker", "TutorialArrow" and
// "DefendMarker", each creature kind's skin and each projectile, and "Scenery/<arena>/<stage>"
// for each stage's world (ArenaScenery). Models stand on their origin and face +Z;
// white parts take the material's colour.
class ContentMeshes {
public:
    static void Register(MeshLibrary& library, const ConfigMaster& config);

    // Meshes of one node's own (see MeshFilter): a ground plane of `size` (x, z) centred
    // on the origin, a rock of `size`, the road's strip (ArenaBuilder::RoadStrip) lifted a
    // hair over the ground.
    static std::shared_ptr<const Mesh> Ground(const glm::vec2& size);
    static std::shared_ptr<const Mesh> Rock(const glm::vec3& size);
    static std::shared_ptr<const Mesh> Road(const std::vector<glm::vec3>& vertices,
                                            const std::vector<int>& indices);

    // The radius of "RedZone" at weight 0 and at the full weight of 100.
    static constexpr float RedZoneRadius = 1.5f;
    static constexpr float RedZoneFullRadius = 8.0f;
    // The side of "Ring".
    static constexpr float RingSize = 7.0f;
    // The creatures' health bar: its back centred on its node, its fill from the node's
    // origin rightwards (scaled by the fill).
    static constexpr float HealthBarWidth = 1.2f;
    static constexpr float HealthBarHeight = 0.16f;
    // The road's height over the ground.
    static constexpr float RoadLift = 0.03f;

    // A creature of a kind: proportions and gear from its stats (a ranged kind holds a
    // bow, a melee one a club; a strong one is bigger).
    static Mesh Creature(const CreatureData& kind);
};

} // namespace Fenwold
