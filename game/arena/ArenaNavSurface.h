#pragma once

#include "platform/nav/NavBakeStatus.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class NavGeometry;

// The navigation-mesh surface of an arena level, on the level's root: Bake gathers every
// ArenaWalkable on a live node at or below it and bakes them, with `settings`, into the
// surface of the scene's NavService, which the scene's agents walk on. The bake itself
// runs when the level first needs its surface, not while the lobby boots, and a stage
// built again from the same content loads the surface baked the first time.
//
//   level.NavSurface()->Bake();    // after the other stages' roads were removed
class ArenaNavSurface : public ComponentOf<ArenaNavSurface> {
public:
    // Authored with the arena.
    NavBuildSettings settings;

    // The walkable sources under the node as they stand now, in world space.
    NavGeometry Collect() const;
    // Replaces the scene's navigation mesh with the sources as they stand now, baked when
    // the surface is first needed (NavService::BakeWhenNeeded). A bake that fails then
    // says so on the console: "arena NAME: navigation mesh not baked: why". Fails at once,
    // leaving the scene's surface as it was, when the scene has no NavService.
    NavBakeStatus Bake() const;
};

} // namespace Fenwold
