#pragma once

#include "platform/render/Bounds.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Fenwold {

// A triangle mesh made in code, as data a front end uploads: one vertex per corner with a
// position and a normal in the mesh's own space, a colour the material's colour is
// multiplied by (so one mesh carries a two-tone model in one draw), and a texture
// coordinate; three indices per triangle. Blend shapes move vertices by weight (0..100),
// as a SkinnedMeshRenderer's weights do.
//
//   Mesh tank;
//   tank.AddBox({0, 0.6f, 0}, {2.4f, 1.2f, 4.0f});                       // hull, white
//   tank.AddBox({1.3f, 0.4f, 0}, {0.5f, 0.8f, 4.2f}, {0.2f, 0.2f, 0.2f, 1}); // a track
//
// The Add… shapes give every face its own vertices with flat normals (a low-poly look that
// needs no smoothing), facing outward.
//
// Sub-meshes split the triangles for a renderer's material slots: sub-mesh k is drawn
// with slot k's material (the last slot's where there are fewer slots). Without any the
// whole mesh is one sub-mesh.
//
//   body.AddBox(...);          // sub-mesh 0: the material of slot 0
//   body.BeginSubMesh();
//   body.AddBox(...);          // sub-mesh 1: slot 1's
class Mesh {
public:
    struct BlendShape {
        std::string name;
        // One offset per vertex at full weight (100).
        std::vector<glm::vec3> deltas;
    };

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<BlendShape> blendShapes;
    // Where each sub-mesh's indices start, ascending (empty: one sub-mesh of them all).
    std::vector<std::uint32_t> subMeshStarts;

    struct Range {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    std::size_t subMeshCount() const { return subMeshStarts.empty() ? 1 : subMeshStarts.size(); }
    // The indices of sub-mesh k (k below subMeshCount()).
    Range SubMesh(std::size_t k) const;
    // The triangles added from now on form the next sub-mesh.
    void BeginSubMesh();

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    // The box around every position (an empty box for an empty mesh).
    Bounds bounds() const;
    // Whether the arrays agree: one normal, colour and uv per position, indices in range
    // and a multiple of three, one delta per vertex in each blend shape, sub-mesh starts
    // ascending on whole triangles.
    bool IsValid() const;

    // A vertex; returns its index.
    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal,
                            const glm::vec4& color = glm::vec4(1.0f), const glm::vec2& uv = glm::vec2(0.0f));
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A flat four-cornered face a, b, c, d (counter-clockwise seen from its front), with uvs
    // (0,0) (1,0) (1,1) (0,1).
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec4& color = glm::vec4(1.0f));
    // An axis-aligned box, turned by `rotation` about its centre.
    void AddBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color = glm::vec4(1.0f),
                const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A closed cylinder (or a cone, with topRadius 0) along +Y from `base`, `sides` facets.
    void AddCylinder(const glm::vec3& base, float radius, float topRadius, float height, int sides,
                     const glm::vec4& color = glm::vec4(1.0f));
    // A cylinder from `from` to `to` (a gun barrel, a spear).
    void AddRod(const glm::vec3& from, const glm::vec3& to, float radius, int sides,
                const glm::vec4& color = glm::vec4(1.0f));
    // A low-poly sphere: `rings` bands of `sides` facets.
    void AddSphere(const glm::vec3& center, float radius, int rings, int sides,
                   const glm::vec4& color = glm::vec4(1.0f));
    // A flat disc facing up at `center`, `sides` wedges; uv maps the disc's square to 0..1.
    void AddDisc(const glm::vec3& center, float radius, int sides, const glm::vec4& color = glm::vec4(1.0f));
    // Every vertex of `other`, moved by `transform` (its normals turned with it).
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));

    // A strip of triangles facing up from a vertex and index list of (left, right) pairs
    // (the road's strip): one vertex each, normals up, uv.x 0 / 1 for left / right and uv.y
    // the distance along the left edge. Triangles with an index outside the list are left
    // out.
    static Mesh FromTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                              const glm::vec4& color = glm::vec4(1.0f));
};

} // namespace Fenwold
