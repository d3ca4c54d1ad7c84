/*
 * Builds and checks triangle meshes held as parallel vertex arrays and an index list. The shape
 * builders append to what the mesh already holds, so several shapes can share one mesh, with
 * BeginSubMesh marking the borders between them. Vertices are added through AddVertex, which grows
 * the four arrays together and so keeps the equal lengths that IsValid demands. A rod is made
 * upright in a temporary mesh and put in place by Append.
 */
#include "platform/render/Mesh.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Fenwold {

namespace {

// The shortest turn taking unit vector `from` onto unit vector `to`.
glm::quat Turn(const glm::vec3& from, const glm::vec3& to) {
    const float d = glm::dot(from, to);
    // For opposite vectors the quaternion below shrinks towards zero and has no usable axis.
    // AddRod passes +Y as `from`, so the half turn about X takes it to -Y.
    if (d < -0.9999f) {
        return glm::angleAxis(glm::pi<float>(),
                              std::abs(from.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1));
    }
    const glm::vec3 c = glm::cross(from, to);
    // This is the half-angle quaternion before scaling. For a quarter turn d is 0 and c has length
    // 1, so normalising gives 0.707 for both parts, the cosine and sine of 45 degrees.
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

} // namespace

Bounds Mesh::bounds() const {
    if (positions.empty()) {
        // With min above max the box is empty, and Contains finds no point in it.
        return {glm::vec3(0.0f), glm::vec3(-1.0f)};
    }
    Bounds b{positions.front(), positions.front()};
    for (const glm::vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

bool Mesh::IsValid() const {
    const std::size_t n = positions.size();
    if (normals.size() != n || colors.size() != n || uvs.size() != n || indices.size() % 3 != 0) {
        return false;
    }
    if (std::any_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i >= n; })) {
        return false;
    }
    // Starts must lie on triangle borders and may not decrease. Equal starts are allowed and give
    // an empty range, as is a start at the very end, which BeginSubMesh leaves until triangles
    // follow.
    for (std::size_t k = 0; k < subMeshStarts.size(); ++k) {
        const std::uint32_t start = subMeshStarts[k];
        if (start % 3 != 0 || start > indices.size() || (k > 0 && start < subMeshStarts[k - 1])) {
            return false;
        }
    }
    return std::all_of(blendShapes.begin(), blendShapes.end(),
                       [n](const BlendShape& shape) { return shape.deltas.size() == n; });
}

Mesh::Range Mesh::SubMesh(std::size_t k) const {
    // Without starts the whole index list is one range, whatever `k` is. Otherwise `k` must be
    // below the number of starts.
    if (subMeshStarts.empty()) {
        return {0, static_cast<std::uint32_t>(indices.size())};
    }
    const std::uint32_t first = subMeshStarts[k];
    // A sub-mesh ends where the next begins, and the last one at the end of the list: starts 0 and
    // 6 with 18 indices give {0, 6} and {6, 12}.
    const std::uint32_t end =
        k + 1 < subMeshStarts.size() ? subMeshStarts[k + 1] : static_cast<std::uint32_t>(indices.size());
    return {first, end - first};
}

void Mesh::BeginSubMesh() {
    // The first call also records start 0, so triangles added earlier become sub-mesh 0. After 12
    // indices the starts are 0 and 12.
    if (subMeshStarts.empty()) {
        subMeshStarts.push_back(0);
    }
    subMeshStarts.push_back(static_cast<std::uint32_t>(indices.size()));
}

std::uint32_t Mesh::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color,
                              const glm::vec2& uv) {
    // Blend shape deltas are not extended here, so a mesh that has them needs matching deltas for
    // each new vertex to stay valid.
    positions.push_back(position);
    normals.push_back(normal);
    colors.push_back(color);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                   const glm::vec4& color) {
    // The normal comes from the corner at `a` and points to the side from which a, b, c, d run
    // counter-clockwise. If that corner spans no area, +Y stands in, because normalising a zero
    // vector gives no usable direction.
    const glm::vec3 cross = glm::cross(b - a, d - a);
    const glm::vec3 normal = glm::length(cross) > 0.0f ? glm::normalize(cross) : glm::vec3(0.0f, 1.0f, 0.0f);
    const std::uint32_t i0 = AddVertex(a, normal, color, {0.0f, 0.0f});
    const std::uint32_t i1 = AddVertex(b, normal, color, {1.0f, 0.0f});
    const std::uint32_t i2 = AddVertex(c, normal, color, {1.0f, 1.0f});
    const std::uint32_t i3 = AddVertex(d, normal, color, {0.0f, 1.0f});
    // Both triangles share the a-c diagonal and keep the winding of the quad.
    AddTriangle(i0, i1, i2);
    AddTriangle(i0, i2, i3);
}

void Mesh::AddBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color,
                  const glm::quat& rotation) {
    const glm::vec3 h = size * 0.5f;
    // Takes signs of -1 or 1, scales them to the half size, and rotates before adding the centre,
    // so the box turns about its own middle.
    auto corner = [&](float x, float y, float z) { return center + rotation * (glm::vec3(x, y, z) * h); };
    // Each face counter-clockwise seen from outside.
    AddQuad(corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), color);     // +z
    AddQuad(corner(1, -1, -1), corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), color); // -z
    AddQuad(corner(1, -1, 1), corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), color);     // +x
    AddQuad(corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), color); // -x
    AddQuad(corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), corner(-1, 1, -1), color);     // +y
    AddQuad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1), color); // -y
}

void Mesh::AddCylinder(const glm::vec3& base, float radius, float topRadius, float height, int sides,
                       const glm::vec4& color) {
    // Each side gets its own vertices for the facet and both caps, which keeps the edges sharp.
    // Six sides give 60 vertices and 24 triangles; a cone with topRadius 0 gives 42 and 12.
    sides = std::max(3, sides);
    const glm::vec3 top = base + glm::vec3(0.0f, height, 0.0f);
    auto rim = [&](int i, float r, const glm::vec3& at) {
        // Angle 0 is at +Z and grows towards +X, counter-clockwise seen from above. The last facet
        // ends at a full turn, which closes the ring.
        const float a = glm::two_pi<float>() * float(i) / float(sides);
        return at + glm::vec3(r * std::sin(a), 0.0f, r * std::cos(a));
    };
    for (int i = 0; i < sides; ++i) {
        const glm::vec3 b0 = rim(i, radius, base);
        const glm::vec3 b1 = rim(i + 1, radius, base);
        const glm::vec3 t0 = rim(i, topRadius, top);
        const glm::vec3 t1 = rim(i + 1, topRadius, top);
        // The side facet: seen from outside, b0 -> b1 runs counter-clockwise.
        const glm::vec3 n = glm::normalize(glm::cross(b1 - b0, (t0 + t1) * 0.5f - b0));
        const std::uint32_t i0 = AddVertex(b0, n, color);
        const std::uint32_t i1 = AddVertex(b1, n, color);
        const std::uint32_t i2 = AddVertex(t1, n, color);
        const std::uint32_t i3 = AddVertex(t0, n, color);
        AddTriangle(i0, i1, i2);
        // At topRadius 0 both top points meet at the apex, so the second side triangle and the top
        // cap would have no area.
        if (topRadius > 0.0f) {
            AddTriangle(i0, i2, i3);
        }
        const std::uint32_t c0 = AddVertex(base, {0.0f, -1.0f, 0.0f}, color);
        const std::uint32_t c1 = AddVertex(b1, {0.0f, -1.0f, 0.0f}, color);
        const std::uint32_t c2 = AddVertex(b0, {0.0f, -1.0f, 0.0f}, color);
        // The bottom cap takes b1 before b0 so that it faces down.
        AddTriangle(c0, c1, c2);
        if (topRadius > 0.0f) {
            const std::uint32_t u0 = AddVertex(top, {0.0f, 1.0f, 0.0f}, color);
            const std::uint32_t u1 = AddVertex(t0, {0.0f, 1.0f, 0.0f}, color);
            const std::uint32_t u2 = AddVertex(t1, {0.0f, 1.0f, 0.0f}, color);
            AddTriangle(u0, u1, u2);
        }
    }
}

void Mesh::AddRod(const glm::vec3& from, const glm::vec3& to, float radius, int sides,
                  const glm::vec4& color) {
    const glm::vec3 axis = to - from;
    const float length = glm::length(axis);
    // Coinciding ends give no direction, and the division by `length` below needs a positive
    // value, so nothing is added.
    if (length <= 0.0f) {
        return;
    }
    Mesh rod;
    rod.AddCylinder(glm::vec3(0.0f), radius, radius, length, sides, color);
    const glm::quat turn = Turn(glm::vec3(0.0f, 1.0f, 0.0f), axis / length);
    // The right-hand matrix acts first: the rod turns about its base at the origin, then moves to
    // `from`.
    Append(rod, glm::translate(glm::mat4(1.0f), from) * glm::mat4_cast(turn));
}

void Mesh::AddSphere(const glm::vec3& center, float radius, int rings, int sides, const glm::vec4& color) {
    rings = std::max(2, rings);
    sides = std::max(3, sides);
    // Gives a unit direction from the centre: ring 0 is the +Y pole and the last ring the -Y pole.
    auto point = [&](int ring, int side) {
        const float polar = glm::pi<float>() * float(ring) / float(rings);
        const float a = glm::two_pi<float>() * float(side) / float(sides);
        return glm::vec3(std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            const glm::vec3 p00 = point(r, s);
            const glm::vec3 p01 = point(r, s + 1);
            const glm::vec3 p10 = point(r + 1, s);
            const glm::vec3 p11 = point(r + 1, s + 1);
            // One normal for the whole cell, along the mean of its corner directions, gives flat
            // facets.
            const glm::vec3 n = glm::normalize(p00 + p01 + p10 + p11);
            const std::uint32_t a = AddVertex(center + radius * p00, n, color);
            const std::uint32_t b = AddVertex(center + radius * p10, n, color);
            const std::uint32_t c = AddVertex(center + radius * p11, n, color);
            const std::uint32_t d = AddVertex(center + radius * p01, n, color);
            // At the top pole `a` and `d` coincide, and at the bottom pole `b` and `c` do, so one
            // of the two triangles there has no area. Every cell still adds four vertices and two
            // triangles.
            AddTriangle(a, b, c);
            AddTriangle(a, c, d);
        }
    }
}

void Mesh::AddDisc(const glm::vec3& center, float radius, int sides, const glm::vec4& color) {
    sides = std::max(3, sides);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const std::uint32_t middle = AddVertex(center, up, color, {0.5f, 0.5f});
    const std::uint32_t first = static_cast<std::uint32_t>(positions.size());
    // The rim gets one vertex more than it has sides, so the last triangle can use the next index
    // without wrapping round. Three sides give five vertices, the middle included.
    for (int i = 0; i <= sides; ++i) {
        const float a = glm::two_pi<float>() * float(i) / float(sides);
        const glm::vec2 d(std::cos(a), std::sin(a));
        // The texture's v falls as z grows: the rim point towards +Z gets (0.5, 0).
        AddVertex(center + radius * glm::vec3(d.x, 0.0f, d.y), up, color, 0.5f + 0.5f * glm::vec2(d.x, -d.y));
    }
    for (int i = 0; i < sides; ++i) {
        // The rim runs from +X towards +Z, so the later point comes first to make the triangle
        // face up.
        AddTriangle(middle, first + std::uint32_t(i) + 1, first + std::uint32_t(i));
    }
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    // Taken before any vertex is added, as the copied indices shift by it: with 10 vertices
    // present, index 2 becomes 12. `other` must be a different mesh, since its arrays are read
    // while these grow; its sub-mesh starts and blend shapes are not copied.
    const auto offset = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling. It
    // needs a transform that can be inverted, so no axis may be scaled to zero.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        const glm::vec3 n = turn * other.normals[i];
        AddVertex(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)),
                  glm::length(n) > 0.0f ? glm::normalize(n) : n, other.colors[i], other.uvs[i]);
    }
    for (std::uint32_t index : other.indices) {
        indices.push_back(index + offset);
    }
}

Mesh Mesh::FromTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                         const glm::vec4& color) {
    Mesh mesh;
    float along = 0.0f;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // The pair (left, right) shares one distance, measured along the left edge.
        if (i >= 2 && i % 2 == 0) {
            // Left vertices 2 and then 3 units apart give their pairs the v values 0, 2 and 5,
            // while u is 0 on the left and 1 on the right.
            along += glm::length(vertices[i] - vertices[i - 2]);
        }
        mesh.AddVertex(vertices[i], {0.0f, 1.0f, 0.0f}, color, {float(i % 2), along});
    }
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i];
        const int b = indices[i + 1];
        const int c = indices[i + 2];
        const int n = static_cast<int>(vertices.size());
        // Checked while still signed, because -1 would turn into a huge unsigned index. A triangle
        // naming a vertex outside the list is dropped whole.
        if (a >= 0 && b >= 0 && c >= 0 && a < n && b < n && c < n) {
            mesh.AddTriangle(std::uint32_t(a), std::uint32_t(b), std::uint32_t(c));
        }
    }
    return mesh;
}

} // namespace Fenwold
