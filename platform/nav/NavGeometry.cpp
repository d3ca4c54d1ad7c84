/*
 * Gathers the triangles and obstacle boxes for a bake, turning them into world space as they are
 * added. AddPlane and AddBox build a local shape and pass it to AddMesh, which checks the indices,
 * appends the transformed vertices and shifts the indices to match. AddObstacle goes its own way:
 * it keeps eight transformed corners and adds no triangles, so obstacles alone leave Empty() true.
 * Clear empties the three lists together, as indices mean nothing without their vertices.
 */
#include "platform/nav/NavGeometry.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

namespace Fenwold {

namespace {

// The 1 in w lets the translation apply; w is then dropped without a divide, so the matrix has to
// be affine.
glm::vec3 Transformed(const glm::mat4& transform, glm::vec3 point) {
    return glm::vec3(transform * glm::vec4(point, 1.0f));
}

// Corners of a box centred on the origin; bit 0 picks +x, bit 1 +y, bit 2 +z.
std::array<glm::vec3, 8> BoxCorners(glm::vec3 size) {
    const glm::vec3 half = size * 0.5f;
    std::array<glm::vec3, 8> corners{};
    // Corner 5 is binary 101, so it lies at +x, -y, +z. The index table in AddBox relies on this
    // numbering.
    for (int i = 0; i < 8; ++i) {
        corners[i] = {(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    }
    return corners;
}

} // namespace

void NavGeometry::AddPlane(glm::vec2 size, const glm::mat4& transform) {
    const glm::vec2 half = size * 0.5f;
    const std::array<glm::vec3, 4> vertices{glm::vec3{-half.x, 0.0f, -half.y},
                                            glm::vec3{half.x, 0.0f, -half.y}, glm::vec3{half.x, 0.0f, half.y},
                                            glm::vec3{-half.x, 0.0f, half.y}};
    // Counter-clockwise seen from +y.
    const std::array<int, 6> indices{0, 2, 1, 0, 3, 2};
    AddMesh(vertices, indices, transform);
}

void NavGeometry::AddBox(glm::vec3 size, const glm::mat4& transform) {
    const std::array<glm::vec3, 8> corners = BoxCorners(size);
    // Two triangles per face, counter-clockwise seen from outside.
    const std::array<int, 36> indices{
        0, 4, 6, 0, 6, 2, // -x
        1, 3, 7, 1, 7, 5, // +x
        0, 1, 5, 0, 5, 4, // -y
        2, 6, 7, 2, 7, 3, // +y
        0, 2, 3, 0, 3, 1, // -z
        4, 5, 7, 4, 7, 6, // +z
    };
    AddMesh(corners, indices, transform);
}

bool NavGeometry::AddMesh(std::span<const glm::vec3> vertices, std::span<const int> indices,
                          const glm::mat4& transform) {
    if (indices.size() % 3 != 0) {
        return false;
    }
    // The whole list is checked before the first push, so a bad index cannot leave half a mesh
    // behind.
    for (const int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            return false;
        }
    }
    // Indices count from 0 in each call: after a plane with its 4 vertices, index 6 of a box is
    // stored as 10.
    const int base = static_cast<int>(_vertices.size());
    for (const glm::vec3& vertex : vertices) {
        _vertices.push_back(Transformed(transform, vertex));
    }
    // A mirroring transform turns the faces inside out; swap two corners to keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        _indices.push_back(base + indices[i]);
        _indices.push_back(base + indices[mirrored ? i + 2 : i + 1]);
        _indices.push_back(base + indices[mirrored ? i + 1 : i + 2]);
    }
    return true;
}

void NavGeometry::AddObstacle(glm::vec3 size, const glm::mat4& transform) {
    NavObstacle obstacle;
    const std::array<glm::vec3, 8> corners = BoxCorners(size);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        obstacle.corners[i] = Transformed(transform, corners[i]);
    }
    _obstacles.push_back(obstacle);
}

void NavGeometry::Clear() {
    _vertices.clear();
    _indices.clear();
    _obstacles.clear();
}

} // namespace Fenwold
