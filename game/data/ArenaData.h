#pragma once

#include "game/data/ArenaWorld.h"
#include "game/data/StageData.h"
#include "platform/nav/NavBuildSettings.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace Fenwold {

struct CreatureData;

// The authored data of one arena, indexed by the save record's arenaCurrent. Points are in
// world units relative to the arena's origin.
struct ArenaData {
    // The walkable ground: a flat rectangle of `size` (x by z) centred on `centre`. Every
    // authored place of the arena lies on it once loaded.
    struct Ground {
        glm::vec3 centre{0.0f};
        glm::vec2 size{100.0f, 100.0f};
    };
    // The intro camera ride: the dolly's waypoints (at least three, the ride covers path
    // positions 0 to 2) and the point its look-at object travels from and to.
    struct Cutscene {
        std::vector<glm::vec3> path;
        glm::vec3 lookFrom{0.0f};
        glm::vec3 lookTo{0.0f};
    };

    std::string name;
    // Name of the arena's surroundings template, shown when the intro starts; may be empty.
    std::string environment;
    // The surroundings' look: colours, light and scenery.
    ArenaWorld world;
    // Whether the intro rides the cutscene camera; `cutscene` is then authored.
    bool hasCutscene = false;
    Cutscene cutscene;
    Ground ground;
    // Settings of the navigation-mesh bake of each stage.
    NavBuildSettings nav;
    // Scenery of the whole arena that agents walk around.
    std::vector<StageData::Obstacle> obstacles;
    // The enemy kinds of the arena's squads, weakest first (the index is the enemy tier);
    // an arena without any spawns no squads.
    std::vector<const CreatureData*> enemyKinds;
    // The stages, indexed by the save record's stageCurrent; never empty once loaded.
    std::vector<StageData> stages;
};

} // namespace Fenwold
