#pragma once

#include "platform/nav/NavGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

// Small walkable worlds shared by the navigation tests. The ground is a 20 x 20 plane
// centred on the origin at y = 0; the default bake shrinks it by an agent radius of 0.5.
namespace Fenwold::NavTestWorlds {

enum class World {
    Flat,
    // A wall from the -z edge to z = 4 across x = 0 (x in [-0.5, 0.5]), 2 high.
    Wall,
    // The same wall given as a box lying along x and turned a quarter about y.
    TurnedWall,
    // A 4 x 4 plane at x in [14, 18], 4 units beyond the ground's +x edge.
    Island,
    // The wall's outline raised into a beam: y in [0, 0.3], [1, 2] and [2.5, 3.5].
    LowWall,
    HeadHeightBeam,
    HighBeam,
    // A walkable 4 x 4 block centred at (5, -, 5), 0.3 and 1.0 high.
    LowStep,
    HighStep,
    // The ground tilted 30 degrees about x (z = 3 lies about 1.73 lower than z = -3).
    Slope30,
};

constexpr float kWallTopZ = 4.0f;
constexpr float kWallHalfWidth = 0.5f;

inline glm::mat4 At(glm::vec3 position) {
    return glm::translate(glm::mat4(1.0f), position);
}

inline void AddGround(NavGeometry& geometry) {
    geometry.AddPlane({20.0f, 20.0f}, glm::mat4(1.0f));
}

inline void AddWallOutline(NavGeometry& geometry, float bottom, float top) {
    geometry.AddObstacle({2.0f * kWallHalfWidth, top - bottom, 14.0f},
                         At({0.0f, (bottom + top) * 0.5f, -3.0f}));
}

inline NavGeometry Build(World world) {
    NavGeometry geometry;
    switch (world) {
    case World::Flat:
        AddGround(geometry);
        break;
    case World::Wall:
        AddGround(geometry);
        AddWallOutline(geometry, 0.0f, 2.0f);
        break;
    case World::TurnedWall:
        AddGround(geometry);
        geometry.AddObstacle({14.0f, 2.0f, 1.0f}, glm::rotate(At({0.0f, 1.0f, -3.0f}), glm::radians(90.0f),
                                                              glm::vec3(0.0f, 1.0f, 0.0f)));
        break;
    case World::Island:
        AddGround(geometry);
        geometry.AddPlane({4.0f, 4.0f}, At({16.0f, 0.0f, 0.0f}));
        break;
    case World::LowWall:
        AddGround(geometry);
        AddWallOutline(geometry, 0.0f, 0.3f);
        break;
    case World::HeadHeightBeam:
        AddGround(geometry);
        AddWallOutline(geometry, 1.0f, 2.0f);
        break;
    case World::HighBeam:
        AddGround(geometry);
        AddWallOutline(geometry, 2.5f, 3.5f);
        break;
    case World::LowStep:
        AddGround(geometry);
        geometry.AddBox({4.0f, 0.3f, 4.0f}, At({5.0f, 0.15f, 5.0f}));
        break;
    case World::HighStep:
        AddGround(geometry);
        geometry.AddBox({4.0f, 1.0f, 4.0f}, At({5.0f, 0.5f, 5.0f}));
        break;
    case World::Slope30:
        geometry.AddPlane({20.0f, 20.0f},
                          glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), glm::vec3(1, 0, 0)));
        break;
    }
    return geometry;
}

// True when `point` lies in the wall's outline grown by `clearance` (seen from above).
inline bool InsideWall(glm::vec3 point, float clearance) {
    return std::abs(point.x) < kWallHalfWidth + clearance && point.z < kWallTopZ + clearance;
}

} // namespace Fenwold::NavTestWorlds
