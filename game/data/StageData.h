#pragma once

#include "game/data/RoadSegment.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace Fenwold {

// The authored data of one arena stage. Points are in world units relative to the arena's
// origin, like the road.
struct StageData {
    // A box of scenery that agents walk around: its centre and full size, turned `yaw`
    // degrees about the vertical.
    struct Obstacle {
        glm::vec3 position{0.0f};
        glm::vec3 size{1.0f};
        float yaw = 0.0f;
    };
    // An enemy tower: where its foot stands, the captives it holds and the places they run
    // to when it falls (one per captive, taken in list order).
    struct Tower {
        glm::vec3 position{0.0f};
        int captives = 0;
        std::vector<glm::vec3> finish;
    };
    // Where one enemy squad appears. Tier and count are kept for the designers; the squad's
    // make-up comes from the level.
    struct SpawnPoint {
        glm::vec3 position{0.0f};
        int enemyTier = 0;
        int enemyCount = 0;
    };
    // A trigger volume across the road at `t` of road segment `segment`: `width` across the
    // road, `depth` along it; the cortege driving into it announces its spawn points.
    struct SpawnTrigger {
        int segment = 0;
        float t = 0.0f;
        float width = 20.0f;
        float depth = 2.0f;
        std::vector<SpawnPoint> points;
    };
    enum class BoostKind { Box, RepairKit };
    // A pick-up place.
    struct Boost {
        glm::vec3 position{0.0f};
        BoostKind kind = BoostKind::Box;
    };

    std::string name;
    // Captives that must be freed for the stage's win to count; at most the captives of the
    // stage's towers once loaded.
    int slaveFreedomMinimum = 0;
    // The road in travel order; never empty once loaded, and each segment starts where the
    // previous one ends.
    std::vector<RoadSegment> road;
    // Full width of the walkable road strip.
    float roadWidth = 8.0f;
    // Where the cortege is created: the road's start unless authored.
    glm::vec3 cortegeSpawn{0.0f};
    std::vector<Tower> towers;
    std::vector<SpawnTrigger> spawnTriggers;
    std::vector<Boost> boosts;
    // The stage's own scenery: it goes with the stage's road.
    std::vector<Obstacle> obstacles;
};

} // namespace Fenwold
