/*
 * Turns one walkable source into bake geometry at the node's current world transform, with `kind`
 * deciding whether `size` or `mesh` is read.
 */
#include "game/arena/ArenaWalkable.h"

#include "platform/nav/NavGeometry.h"
#include "platform/scene/Node.h"

namespace Fenwold {

void ArenaWalkable::AddTo(NavGeometry& geometry) const {
    const glm::mat4 world = node().LocalToWorld();
    switch (kind) {
    case Kind::Plane:
        // Only x and z count; `size.y` has no effect on a plane.
        geometry.AddPlane({size.x, size.z}, world);
        break;
    case Kind::Box:
        geometry.AddBox(size, world);
        break;
    case Kind::Mesh:
        if (mesh) {
            geometry.AddMesh(mesh->vertices, mesh->indices, world);
        }
        break;
    case Kind::Obstacle:
        geometry.AddObstacle(size, world);
        break;
    }
}

} // namespace Fenwold
