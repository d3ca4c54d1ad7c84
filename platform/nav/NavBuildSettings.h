#pragma once

namespace Fenwold {

// How the walkable surface is split into regions before it becomes polygons. Watershed
// gives the best polygons and is the default; monotone is faster and never leaves holes
// or overlaps, but makes long thin polygons.
enum class NavPartition { Watershed, Monotone };

// Settings of one navigation-mesh bake. Lengths are in world units, the slope in
// degrees. The agent values describe the agent the surface is made for: walkable ground
// is shrunk by `agentRadius` from every wall and edge, and a place needs `agentHeight`
// of free space above it to count as walkable.
struct NavBuildSettings {
    // Horizontal size of one voxel. Smaller follows the geometry more closely and costs
    // more; radius / 2 to radius / 3 is the usual choice. Must be > 0.
    float cellSize = 0.25f;
    // Vertical size of one voxel; bounds how finely heights, climb and headroom are
    // seen. Heights on the mesh lie up to one cell height above the geometry. Must be > 0.
    float cellHeight = 0.1f;
    // Must be >= 0. Rounded up to whole cells.
    float agentRadius = 0.5f;
    // Headroom needed above walkable ground. Must be > 0; at least three cells are used.
    float agentHeight = 2.0f;
    // Highest step an agent walks up or down. Must be >= 0. Rounded down to whole cells.
    float maxClimb = 0.4f;
    // Steepest walkable slope, in degrees. Must be in [0, 90).
    float maxSlope = 45.0f;
    NavPartition partition = NavPartition::Watershed;
    // Islands of walkable ground smaller than this area (after shrinking) are dropped.
    // Must be >= 0.
    float minRegionArea = 2.0f;
    // Regions smaller than this area are merged into a neighbour when they can be.
    // Must be >= 0.
    float mergeRegionArea = 20.0f;
};

} // namespace Fenwold
