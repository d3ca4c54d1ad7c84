#pragma once

#include "platform/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace Fenwold {

class NavGeometry;

// What a node adds to the navigation-mesh bake of its arena (ArenaNavSurface), in the
// node's local space, placed by its world transform at the moment of the bake:
//
//   Plane      walkable ground: a rectangle of `size.x` by `size.z` facing local +y;
//   Box        a solid box of `size`: its top is walkable, its sides are walls;
//   Mesh       walkable triangles (`mesh`), such as a road strip;
//   Obstacle   a box of `size` that agents walk around.
//
// Only live nodes count: a stage's road that was removed, or is inactive, adds nothing.
class ArenaWalkable : public ComponentOf<ArenaWalkable> {
public:
    enum class Kind { Plane, Box, Mesh, Obstacle };
    struct Triangles {
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
    };

    ArenaWalkable() = default;
    ArenaWalkable(Kind kind, const glm::vec3& size) : kind(kind), size(size) {}
    explicit ArenaWalkable(std::shared_ptr<const Triangles> triangles)
        : kind(Kind::Mesh), mesh(std::move(triangles)) {}

    Kind kind = Kind::Plane;
    glm::vec3 size{1.0f};
    // Shared by every copy of a template.
    std::shared_ptr<const Triangles> mesh;

    // Adds this source to `geometry` at the node's current world transform.
    void AddTo(NavGeometry& geometry) const;
};

} // namespace Fenwold
