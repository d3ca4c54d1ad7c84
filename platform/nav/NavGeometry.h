#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace Fenwold {

// An obstacle box in world space: its eight corners after the transform.
struct NavObstacle {
    std::array<glm::vec3, 8> corners{};
};

// The input of a navigation-mesh bake, in world space: a soup of triangles that agents
// may walk on (where they are flat enough) and boxes that carve holes into the walkable
// ground. Triangles face the side from which their corners run counter-clockwise (the
// usual right-handed convention); only upward-facing triangles can be walkable, the
// others still block headroom and act as walls.
//
//     NavGeometry geometry;
//     geometry.AddPlane({20.0f, 20.0f}, glm::mat4(1.0f));           // the ground
//     geometry.AddObstacle({1.0f, 2.0f, 8.0f}, glm::translate(...)); // a wall on it
//     surface.Bake(geometry, settings);
//
// Transforms are the world matrices of the source nodes (scale, rotation, translation);
// a mirroring one keeps the faces pointing the way they pointed before it.
class NavGeometry {
public:
    // A rectangle of `size` (x by z) centred on the local origin, facing local +y.
    void AddPlane(glm::vec2 size, const glm::mat4& transform);
    // A solid box of `size` centred on the local origin, faces pointing outwards: its top
    // is walkable, its sides are walls.
    void AddBox(glm::vec3 size, const glm::mat4& transform);
    // Triangles given by index triples into `vertices`. Returns false and adds nothing
    // when the index count is not a multiple of three or an index is out of range.
    bool AddMesh(std::span<const glm::vec3> vertices, std::span<const int> indices,
                 const glm::mat4& transform);
    // A box of `size` centred on the local origin where agents may not stand. It removes
    // every walkable place whose headroom (the agent height above it) it overlaps, and
    // the agent radius around that; an agent can walk under a box that leaves it its
    // headroom. The carved area is the outline of the box seen from above (exact for a
    // box turned about the vertical only).
    void AddObstacle(glm::vec3 size, const glm::mat4& transform);

    void Clear();

    bool Empty() const { return _indices.empty(); }
    std::size_t TriangleCount() const { return _indices.size() / 3; }
    // World-space vertices and index triples, as handed to the bake.
    const std::vector<glm::vec3>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }
    const std::vector<NavObstacle>& Obstacles() const { return _obstacles; }

private:
    std::vector<glm::vec3> _vertices;
    std::vector<int> _indices;
    std::vector<NavObstacle> _obstacles;
};

} // namespace Fenwold
