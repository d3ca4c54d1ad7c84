#include "game/arena/ArenaNavSurface.h"

#include "game/arena/ArenaWalkable.h"
#include "platform/core/Console.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavService.h"
#include "platform/scene/Node.h"

namespace Fenwold {

NavGeometry ArenaNavSurface::Collect() const {
    NavGeometry geometry;
    for (const ArenaWalkable* source : node().GetComponentsInChildren<ArenaWalkable>()) {
        // Nodes destroyed this frame (the other stages' roads) are still listed until the
        // frame ends; they are no longer part of the arena.
        if (source->node().activeInHierarchy() && !source->node().IsDestroyed()) {
            source->AddTo(geometry);
        }
    }
    return geometry;
}

NavBakeStatus ArenaNavSurface::Bake() const {
    NavService* navigation = NavService::Of(scene());
    if (!navigation) {
        return NavBakeStatus::Failure("the scene has no navigation service to bake into");
    }
    // The level may be gone by the time its bake runs: take its name now.
    navigation->BakeWhenNeeded(Collect(), settings, [level = node().name()](const NavBakeStatus& status) {
        if (!status) {
            Console::Error("arena " + level + ": navigation mesh not baked: " + status.message);
        }
    });
    return NavBakeStatus::Success();
}

} // namespace Fenwold
