#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace Fenwold {

// Complete: the path reaches the requested end.
// Partial: the end cannot be reached; the path leads to the reachable point nearest to it.
// Invalid: no path (no mesh, or the start or the end is not on the mesh).
enum class NavPathStatus { Complete, Partial, Invalid };

// A path over the navigation mesh as straight segments between corners. The first
// corner is the start as placed on the mesh, the last one the end of the path (the
// requested end on the mesh when Complete, the reachable point nearest to it when
// Partial). Invalid paths have no corners.
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;

    // Sum of the segment lengths, in world units; 0 with fewer than two corners.
    float Length() const;
};

} // namespace Fenwold
