// The cache of baked surfaces: the same inputs bake once and load the same surface into
// any number of meshes; any change of what a bake reads misses; failures are kept as
// failures; past its capacity the tile used longest ago goes.

#include "platform/nav/NavMeshCache.h"

#include "platform/nav/NavMesh.h"

#include "tests/platform/nav/NavTestWorlds.h"
#include "tests/platform/support/CaseNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Fenwold {
namespace {

using NavTestWorlds::World;

TEST(NavMeshCache, TheSameInputsBakeOnceAndLoadTheSameSurfaceIntoEveryMesh) {
    NavMeshCache cache;
    NavMesh direct;
    ASSERT_TRUE(direct.Bake(NavTestWorlds::Build(World::Wall)));

    NavMesh first;
    NavMesh second;
    ASSERT_TRUE(first.Load(*cache.Bake(NavTestWorlds::Build(World::Wall), {})));
    ASSERT_TRUE(second.Load(*cache.Bake(NavTestWorlds::Build(World::Wall), {})));
    EXPECT_EQ(cache.Bakes(), 1u);
    EXPECT_EQ(cache.Hits(), 1u);
    EXPECT_EQ(cache.Size(), 1u);

    // Around the wall: the loaded surfaces give the directly baked one's path, bit for bit.
    const glm::vec3 from{-5.0f, 0.0f, 0.0f};
    const glm::vec3 to{5.0f, 0.0f, 0.0f};
    const NavPath expected = direct.CalculatePath(from, to);
    ASSERT_EQ(expected.status, NavPathStatus::Complete);
    ASSERT_GT(expected.corners.size(), 2u);
    for (const NavMesh* mesh : {&first, &second}) {
        EXPECT_EQ(mesh->PolygonCount(), direct.PolygonCount());
        const NavPath path = mesh->CalculatePath(from, to);
        EXPECT_EQ(path.status, expected.status);
        EXPECT_EQ(path.corners, expected.corners);
    }
    // Each mesh owns its copy: one cleared leaves the other walking.
    first.Clear();
    EXPECT_EQ(second.CalculatePath(from, to).corners, expected.corners);
}

TEST(NavMeshCache, ABakePreparedInTheBackgroundIsTheOneAskedForLater) {
    NavMeshCache cache;
    cache.Prepare(NavTestWorlds::Build(World::Wall), {});
    cache.Prepare(NavTestWorlds::Build(World::Wall), {});
    EXPECT_EQ(cache.Bakes(), 1u) << "on its way already";
    const std::shared_ptr<const NavBakedTile> tile = cache.Bake(NavTestWorlds::Build(World::Wall), {});
    EXPECT_EQ(cache.Bakes(), 1u);
    EXPECT_EQ(cache.Hits(), 1u);
    const NavBakedTile direct = NavMesh::BakeTile(NavTestWorlds::Build(World::Wall));
    ASSERT_TRUE(tile->status);
    EXPECT_EQ(tile->data, direct.data) << "the same bytes, whichever thread baked them";
    // One prepared and never asked for is waited for when the cache goes.
    cache.Prepare(NavTestWorlds::Build(World::Island), {});
}

struct MissCase {
    const char* name;
    std::function<void(NavGeometry&, NavBuildSettings&)> change;
};

void PrintTo(const MissCase& c, std::ostream* out) {
    *out << c.name;
}

class NavMeshCacheMiss : public ::testing::TestWithParam<MissCase> {};

TEST_P(NavMeshCacheMiss, AnyChangeToWhatABakeReadsBakesAgain) {
    NavMeshCache cache;
    NavGeometry geometry = NavTestWorlds::Build(World::Wall);
    NavBuildSettings settings;
    const auto before = cache.Bake(geometry, settings);
    GetParam().change(geometry, settings);
    const auto after = cache.Bake(geometry, settings);
    EXPECT_EQ(cache.Bakes(), 2u);
    EXPECT_EQ(cache.Hits(), 0u);
    EXPECT_NE(before, after);
    // Both kept: asking for the first again is a hit.
    cache.Bake(NavTestWorlds::Build(World::Wall), {});
    EXPECT_EQ(cache.Hits(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NavMeshCacheMiss,
    ::testing::Values(
        MissCase{"AVertexMovedAHair",
                 [](NavGeometry& g, NavBuildSettings&) {
                     // The ground a millionth higher: the same shape in other bits.
                     g = NavGeometry();
                     g.AddPlane({20.0f, 20.0f}, NavTestWorlds::At({0.0f, 1e-6f, 0.0f}));
                     NavTestWorlds::AddWallOutline(g, 0.0f, 2.0f);
                 }},
        MissCase{"AnObstacleMore",
                 [](NavGeometry& g, NavBuildSettings&) {
                     g.AddObstacle({1.0f, 1.0f, 1.0f}, NavTestWorlds::At({5.0f, 0.5f, 5.0f}));
                 }},
        MissCase{"NoObstacle",
                 [](NavGeometry& g, NavBuildSettings&) { g = NavTestWorlds::Build(World::Flat); }},
        MissCase{"TheAgentRadius", [](NavGeometry&, NavBuildSettings& s) { s.agentRadius = 0.4f; }},
        MissCase{"TheCellSize", [](NavGeometry&, NavBuildSettings& s) { s.cellSize = 0.2f; }},
        MissCase{"ThePartition",
                 [](NavGeometry&, NavBuildSettings& s) { s.partition = NavPartition::Monotone; }}),
    Testing::NameOfCase());

TEST(NavMeshCache, AFailedBakeIsKeptAsAFailure) {
    NavMeshCache cache;
    NavBuildSettings bad;
    bad.cellSize = 0.0f;
    NavMesh surface;
    ASSERT_TRUE(surface.Bake(NavTestWorlds::Build(World::Flat)));
    for (int i = 0; i < 2; ++i) {
        const NavBakeStatus status = surface.Load(*cache.Bake(NavTestWorlds::Build(World::Flat), bad));
        EXPECT_FALSE(status);
        EXPECT_EQ(status.message, "NavBuildSettings.cellSize: expected a number > 0, got 0");
        EXPECT_FALSE(surface.IsBaked()) << "a failed tile leaves the surface empty, as a failed bake does";
    }
    EXPECT_EQ(cache.Bakes(), 1u);
    EXPECT_EQ(cache.Hits(), 1u);
}

TEST(NavMeshCache, PastItsCapacityTheTileUsedLongestAgoGoes) {
    NavMeshCache cache(2);
    cache.Bake(NavTestWorlds::Build(World::Flat), {});
    cache.Bake(NavTestWorlds::Build(World::Wall), {});
    cache.Bake(NavTestWorlds::Build(World::Flat), {}); // the wall is now the oldest use
    cache.Bake(NavTestWorlds::Build(World::Island), {});
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Bakes(), 3u);
    cache.Bake(NavTestWorlds::Build(World::Flat), {});
    EXPECT_EQ(cache.Bakes(), 3u) << "the flat ground was kept";
    cache.Bake(NavTestWorlds::Build(World::Wall), {});
    EXPECT_EQ(cache.Bakes(), 4u) << "the wall went";
}

} // namespace
} // namespace Fenwold
