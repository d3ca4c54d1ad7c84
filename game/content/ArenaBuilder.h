#pragma once

#include "game/data/ArenaData.h"
#include "game/data/ConfigMaster.h"

#include <memory>
#include <string_view>

namespace Fenwold {

class Arena;
class Node;
class Scene;
struct AnimatorController;

// Builds the arena levels as scene templates from the arena content, and the run-time
// pieces of the Arena manager. One template per arena, "Arenas/<name>":
//
//   root         ArenaLevel, ArenaNavSurface (the arena's navigation settings)
//     Ground       walkable plane; Scenery: the arena's obstacles
//     Environment  hidden until the intro; a copy of the `environment` template when the
//                  scene has one
//     TutorialHelper  hidden; the tutorial's tower markers (TutorialTemplates)
//     CutsceneCamera  hidden: a dolly VirtualCamera on the intro path; LookObject: its
//                  look-at target, moved by a ClipPlayer from lookFrom to lookTo
//     Stage k      one per stage, hidden (the arena shows the current one): the road
//                  (walkable strip `roadWidth` wide, and the Bézier road the cortege
//                  follows), CortegeSpawn, the stage's scenery, towers (a "Model" child the
//                  TowerFall tips over) with their captive places and finish places,
//                  spawn triggers (trigger boxes across the road, turned along it) with
//                  their spawn points, and boost places
//
// and the shared templates "Arena/Slave" (a captive with three looks), "Boosts/Box" and
// "Boosts/RepairKit". Points of the content are relative to the level's origin.
//
// Build also gives `arena` its authored settings: the level templates in arena order, the
// cortege template (CortegeTemplates, built when missing), the spawn point of the level,
// the run-time node squads go under, and the arena camera (an orbit camera behind the
// cortege, hidden until it is needed) with its turn.
class ArenaBuilder {
public:
    static constexpr std::string_view SlaveTemplate = "Arena/Slave";
    static constexpr std::string_view BoxTemplate = "Boosts/Box";
    static constexpr std::string_view RepairKitTemplate = "Boosts/RepairKit";
    // Camera priorities: the intro ride over the arena camera over the lobby's.
    static constexpr int CutscenePriority = 30;
    static constexpr int ArenaCameraPriority = 20;
    // Tower body: a box of this size standing on the tower's position.
    static constexpr float TowerWidth = 3.0f;
    static constexpr float TowerHeight = 8.0f;
    // Height of a spawn trigger box.
    static constexpr float TriggerHeight = 4.0f;
    // The layer of the spawn trigger volumes. Taps leave it out of their mask: the volumes
    // lie across the road over pick-ups and squads, which the player must still reach.
    static constexpr std::string_view TriggerLayer = "Ignore Raycast";
    // Road strip pieces per Bézier segment.
    static constexpr int RoadSamples = 24;

    static void Build(Scene& scene, const ConfigMaster& config, Arena& arena);

    // The template of one arena (see above), out of play; `scene` supplies the shared
    // templates, which must be built first (BuildShared).
    static Node& BuildLevel(Scene& scene, const ArenaData& data);
    static void BuildShared(Scene& scene);

    // The walkable strip of a road: two vertices (left, right) per sample, `width` apart
    // across the road's horizontal direction, and two triangles facing up per piece.
    static void RoadStrip(const std::vector<RoadSegment>& road, float width, std::vector<glm::vec3>& vertices,
                          std::vector<int>& indices);

    // Controllers: a tower ("IDLE", "TAKEDAMAGE" back to idle, "DESTROY" for good) and a
    // captive ("IDLE", "MOVE", "FUN").
    static std::shared_ptr<const AnimatorController> TowerController();
    static std::shared_ptr<const AnimatorController> SlaveController();
};

} // namespace Fenwold
