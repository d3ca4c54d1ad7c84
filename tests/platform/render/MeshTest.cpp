/*
 * Builds small meshes with the shape helpers and checks the geometry they produce: winding,
 * normals, bounds, indices and sub-mesh ranges. The shape table runs one outward-facing check over
 * the closed shapes, while the disc, which has no inside, is checked against +y in a test of its
 * own. Other tests copy a valid mesh and break one array at a time to see that IsValid notices.
 * The last test covers the library that hands out shared meshes by name.
 */
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/support/CaseNames.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Fenwold;

namespace {

struct ShapeCase {
    const char* name;
    std::function<void(Mesh&)> build;
    // A point inside the shape. The direction from it to a triangle's middle serves as "outward",
    // which holds for the convex shapes in the table.
    glm::vec3 centre;
    // Flat faces: every vertex normal is its triangle's normal.
    bool flat;
};
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

// A front end may cull back faces and lights by the normals: every triangle must wind
// counter-clockwise seen from outside, and its normals point out.
TEST_P(Shapes, FaceOutwardWithNormalsThatAgree) {
    Mesh mesh;
    GetParam().build(mesh);
    ASSERT_TRUE(mesh.IsValid());
    ASSERT_GT(mesh.triangleCount(), 0u);
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        const glm::vec3 a = mesh.positions[mesh.indices[3 * t]];
        const glm::vec3 b = mesh.positions[mesh.indices[3 * t + 1]];
        const glm::vec3 c = mesh.positions[mesh.indices[3 * t + 2]];
        // For a counter-clockwise triangle this cross product points towards the viewer. Its
        // length is twice the triangle's area.
        const glm::vec3 wound = glm::cross(b - a, c - a);
        // A triangle collapsed to a line or point has no facing to check, and normalising its
        // cross product would divide by almost zero.
        if (glm::length(wound) < 1e-6f) {
            continue;
        }
        const glm::vec3 out = (a + b + c) / 3.0f - GetParam().centre;
        EXPECT_GT(glm::dot(wound, out), 0.0f) << "triangle " << t << " winds inward";
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 n = mesh.normals[mesh.indices[3 * t + std::size_t(k)]];
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
            EXPECT_GT(glm::dot(n, out), 0.0f) << "triangle " << t << " normal points inward";
            if (GetParam().flat) {
                // A dot product of 0.999 allows about 2.5 degrees between the two directions. The
                // sphere skips this test, as its normals need not match its flat triangles.
                EXPECT_GT(glm::dot(n, glm::normalize(wound)), 0.999f) << "triangle " << t;
            }
        }
    }
}

const ShapeCase shapeCases[] = {
    {"box",
     [](Mesh& m) {
         m.AddBox({1, 2, 3}, {2, 1, 4});
     },
     {1, 2, 3},
     true},
    {"turned box",
     [](Mesh& m) {
         m.AddBox({0, 0, 0}, {1, 2, 3}, glm::vec4(1), glm::angleAxis(0.7f, glm::vec3(0, 1, 1)));
     },
     {0, 0, 0},
     true},
    {"cylinder",
     [](Mesh& m) {
         // The position given is the middle of the base: from y = -1 with height 2 the solid is
         // centred on the origin.
         m.AddCylinder({0, -1, 0}, 1.0f, 0.6f, 2.0f, 7);
     },
     {0, 0, 0},
     true},
    {"cone",
     [](Mesh& m) {
         // A top radius of 0 makes a cone. Its reference point is at y = 0.3, between the base at
         // 0 and the tip at 1.
         m.AddCylinder({0, 0, 0}, 1.0f, 0.0f, 1.0f, 5);
     },
     {0, 0.3f, 0},
     true},
    {"sphere",
     [](Mesh& m) {
         m.AddSphere({0, 1, 0}, 0.5f, 4, 6);
     },
     {0, 1, 0},
     false},
    {"rod",
     [](Mesh& m) {
         m.AddRod({0, 0, 0}, {0, 0, 2}, 0.2f, 5);
     },
     {0, 0, 1},
     true},
};
INSTANTIATE_TEST_SUITE_P(Table, Shapes, ::testing::ValuesIn(shapeCases), Testing::NameOfCase());

TEST(Mesh, ADiscFacesUpAndARodSpansItsEnds) {
    Mesh disc;
    disc.AddDisc({0, 1, 0}, 2.0f, 8);
    ASSERT_TRUE(disc.IsValid());
    for (std::size_t t = 0; t < disc.triangleCount(); ++t) {
        const glm::vec3 a = disc.positions[disc.indices[3 * t]];
        const glm::vec3 b = disc.positions[disc.indices[3 * t + 1]];
        const glm::vec3 c = disc.positions[disc.indices[3 * t + 2]];
        // The y part of the cross product is positive when the triangle is counter-clockwise seen
        // from above.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t;
    }
    EXPECT_NEAR(disc.bounds().size().x, 4.0f, 1e-4f);

    Mesh rod;
    rod.AddRod({1, 1, 1}, {1, 4, 5}, 0.1f, 6);
    const Bounds b = rod.bounds();
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_TRUE(b.Contains({1, 4, 5}));
    // The rod runs in the plane x = 1, so its extent along x is just its thickness, 2 * 0.1 = 0.2,
    // plus a little tolerance.
    EXPECT_LT(b.size().x, 0.21f) << "no wider than the rod";
}

TEST(Mesh, AppendMovesPositionsAndTurnsNormals) {
    Mesh box;
    box.AddBox(glm::vec3(0.0f), glm::vec3(1.0f));
    Mesh both;
    both.AddBox(glm::vec3(0.0f), glm::vec3(1.0f));
    // The rotation applies first and the translation second: a point at (1, 0, 0) turns to (0, 1,
    // 0) and then moves to (5, 1, 0).
    const glm::mat4 move =
        glm::rotate(glm::translate(glm::mat4(1.0f), {5, 0, 0}), glm::radians(90.0f), {0, 0, 1});
    both.Append(box, move);
    ASSERT_TRUE(both.IsValid());
    ASSERT_EQ(both.vertexCount(), 2 * box.vertexCount());
    for (std::size_t i = 0; i < box.vertexCount(); ++i) {
        // Appended vertices follow the existing ones in the same order, so vertex i of the box is
        // found at i plus the original count.
        const std::size_t j = box.vertexCount() + i;
        EXPECT_NEAR(glm::distance(both.positions[j], glm::vec3(move * glm::vec4(box.positions[i], 1.0f))),
                    0.0f, 1e-5f);
        // +x turns to +y under a quarter turn about z.
        const glm::vec3 n = box.normals[i];
        // Normals are directions, so they take the turn but not the shift of 5.
        EXPECT_NEAR(glm::distance(both.normals[j], glm::vec3(-n.y, n.x, n.z)), 0.0f, 1e-5f);
    }
    EXPECT_GE(both.indices.back(), box.vertexCount())
        << "indices of the second part point at its own vertices";
}

TEST(Mesh, FromTrianglesKeepsTheGoodTrianglesAndRunsUvAlongTheStrip) {
    const std::vector<glm::vec3> strip = {{0, 0, 0}, {1, 0, 0}, {0, 0, 2}, {1, 0, 2}};
    // Of the four triangles, the third uses index 9 in a list of four points and the last uses -1;
    // the first two remain.
    Mesh m = Mesh::FromTriangles(strip, {0, 2, 1, 1, 2, 3, 0, 1, 9, -1, 0, 1});
    ASSERT_TRUE(m.IsValid());
    EXPECT_EQ(m.triangleCount(), 2u) << "triangles with an index outside the list are left out";
    EXPECT_FLOAT_EQ(m.uvs[0].x, 0.0f);
    EXPECT_FLOAT_EQ(m.uvs[1].x, 1.0f);
    EXPECT_FLOAT_EQ(m.uvs[2].y, 2.0f) << "uv.y is the distance along the strip";
}

TEST(Mesh, IsValidCatchesArraysThatDisagree) {
    Mesh m;
    m.AddBox(glm::vec3(0.0f), glm::vec3(1.0f));
    EXPECT_TRUE(m.IsValid());
    Mesh shortNormals = m;
    shortNormals.normals.pop_back();
    EXPECT_FALSE(shortNormals.IsValid());
    Mesh badIndex = m;
    // The vertex count is the first index out of range, one past the last vertex.
    badIndex.indices.back() = std::uint32_t(m.vertexCount());
    EXPECT_FALSE(badIndex.IsValid());
    Mesh badShape = m;
    // This blend shape holds a single offset, while the box has many vertices; the two counts must
    // agree.
    badShape.blendShapes.push_back({"Size", {glm::vec3(0.0f)}});
    EXPECT_FALSE(badShape.IsValid());
}

TEST(Mesh, SubMeshesSplitTheTrianglesInTheOrderTheyWereAdded) {
    Mesh m;
    // Even an empty mesh counts as one sub-mesh, so a loop over sub-meshes needs no special case.
    EXPECT_EQ(m.subMeshCount(), 1u);
    m.AddBox(glm::vec3(0.0f), glm::vec3(1.0f));
    // Six faces of two triangles with three indices each make 36.
    EXPECT_EQ(m.SubMesh(0).indexCount, 36u) << "without a split, one sub-mesh of every triangle";
    m.BeginSubMesh();
    m.AddQuad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    ASSERT_EQ(m.subMeshCount(), 2u);
    EXPECT_EQ(m.SubMesh(0).firstIndex, 0u);
    EXPECT_EQ(m.SubMesh(0).indexCount, 36u);
    // The split is placed at the index count reached so far, and the quad's two triangles add 6
    // indices after it.
    EXPECT_EQ(m.SubMesh(1).firstIndex, 36u);
    EXPECT_EQ(m.SubMesh(1).indexCount, 6u);
    EXPECT_TRUE(m.IsValid());
    Mesh backwards = m;
    // Starts must not go back: 36 followed by 6 would give the second sub-mesh a negative length.
    backwards.subMeshStarts = {0, 36, 6};
    EXPECT_FALSE(backwards.IsValid());
    Mesh midTriangle = m;
    // A start of 4 is not a multiple of 3 and would cut the second triangle in two.
    midTriangle.subMeshStarts = {0, 4};
    EXPECT_FALSE(midTriangle.IsValid());
}

TEST(MeshLibrary, FindsByNameAndCountsReplacements) {
    MeshLibrary library;
    // Two separate objects, so comparing pointers shows which of them the library returns.
    auto a = std::make_shared<const Mesh>();
    auto b = std::make_shared<const Mesh>();
    library.Register("Tower", a);
    const std::uint64_t first = library.version();
    EXPECT_EQ(library.Find("Tower"), a);
    EXPECT_EQ(library.Find("Towers"), nullptr);
    library.Register("Tower", b);
    EXPECT_EQ(library.Find("Tower"), b);
    // The version grows when a name is given another mesh, although the size stays at 1. A holder
    // of an earlier mesh can therefore detect the change by comparing versions.
    EXPECT_GT(library.version(), first);
    EXPECT_EQ(library.size(), 1u);
    library.Clear();
    EXPECT_FALSE(library.Contains("Tower"));
}

} // namespace
