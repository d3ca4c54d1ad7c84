#pragma once

#include "platform/nav/NavBakeStatus.h"
#include "platform/nav/NavBuildSettings.h"

#include <vector>

namespace Fenwold {

// The result of one navigation-mesh bake, before any surface holds it: the Detour tile
// bytes and the settings they were baked with, or the failure. A surface loads it with
// NavMesh::Load as often as wanted, each time into a mesh of its own.
struct NavBakedTile {
    NavBakeStatus status;
    NavBuildSettings settings;
    // Detour tile data (dtCreateNavMeshData); empty on failure.
    std::vector<unsigned char> data;
};

} // namespace Fenwold
