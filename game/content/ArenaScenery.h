#pragma once

#include "game/data/ArenaData.h"
#include "platform/render/Mesh.h"

#include <string>

namespace Fenwold {

// The scenery of an arena's world made in code, as one mesh in its vertex colours (one
// draw): trees, bushes and rocks on a meadow; dunes, dry bushes and red rocks in a
// desert; snow pines, ice and drifts in the cold. Places come from the world's seed, on the
// arena's ground, clear of the stage's road by a margin (so nothing stands between the
// camera riding behind the convoy and the road) and of its towers, pick-ups, spawn points
// and obstacles and the arena's. One mesh per stage, shown with the stage. The same data
// gives the same mesh.
struct ArenaScenery {
    // How far any piece keeps from a road's edge, and a tall one (a tree) farther.
    static constexpr float RoadMargin = 2.0f;
    static constexpr float TallMargin = 4.5f;

    static Mesh Build(const ArenaData& arena, std::size_t stage);
    // The mesh name a renderer of a stage's scenery draws.
    static std::string MeshName(const ArenaData& arena, std::size_t stage) {
        return "Scenery/" + arena.name + "/" + std::to_string(stage);
    }
    // Whether a piece of `radius` at `place` (arena space) keeps clear of the stage's road
    // by `margin` and of everything standing on the stage and in the arena.
    static bool Clear(const ArenaData& arena, std::size_t stage, const glm::vec3& place, float radius,
                      float margin);
};

} // namespace Fenwold
