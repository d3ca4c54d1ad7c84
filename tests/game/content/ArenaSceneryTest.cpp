/*
 * Builds the scenery mesh for the stages of the shipped arenas and checks that it is valid,
 * repeatable, dense enough and clear of the road. Clearance is measured from mesh vertices to
 * points sampled along the road's curves. A second test compares the worlds pair by pair and
 * builds one with its scenery turned off. The content is loaded once and shared by the tests, so
 * they must leave it unchanged.
 */
#include "game/content/ArenaScenery.h"
#include "game/content/ContentLoader.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace Fenwold {
namespace {

// Cubic Bezier point: t = 0 gives p0 and t = 1 gives p3. At t = 0.5 the four weights are 1/8, 3/8,
// 3/8 and 1/8.
glm::vec3 Point(const RoadSegment& s, float t) {
    const float u = 1.0f - t;
    return u * u * u * s.p0 + 3.0f * u * u * t * s.p1 + 3.0f * u * t * t * s.p2 + t * t * t * s.p3;
}

// The shipped arenas: each world's scenery, stage by stage.
class ArenaSceneryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content = new ContentLoader::Result(ContentLoader::Load(FENWOLD_SHIPPED_CONTENT_DIR));
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    static inline ContentLoader::Result* content = nullptr;
};

TEST_F(ArenaSceneryTest, EveryWorldIsFurnishedTheSameWayEachTimeAndOffItsRoad) {
    ASSERT_TRUE(content->Ok());
    ASSERT_EQ(content->config->arenas.size(), 3u);
    for (const ArenaData& arena : content->config->arenas) {
        ASSERT_NE(arena.world.scenery, ArenaWorld::Scenery::None) << arena.name;
        for (std::size_t s = 0; s < arena.stages.size(); ++s) {
            SCOPED_TRACE(arena.name + " stage " + std::to_string(s));
            const Mesh mesh = ArenaScenery::Build(arena, s);
            EXPECT_TRUE(mesh.IsValid());
            // A furnished place: dozens of pieces of a few hundred vertices at most each.
            EXPECT_GT(mesh.vertexCount(), 1500u);
            // Positions are compared exactly, so a build that drew on unseeded randomness would
            // fail here.
            EXPECT_EQ(ArenaScenery::Build(arena, s).positions, mesh.positions);
            // Not a vertex over the road or its verge, where the convoy drives and the
            // camera looks.
            const StageData& stage = arena.stages[s];
            float nearest = 1e9f;
            for (const glm::vec3& p : mesh.positions) {
                for (const RoadSegment& segment : stage.road) {
                    for (int i = 0; i <= 64; ++i) {
                        const glm::vec3 q = Point(segment, float(i) / 64.0f);
                        // Height is left out, so a piece hanging high above the road counts as
                        // being on it.
                        nearest = std::min(nearest, glm::length(glm::vec2(p.x - q.x, p.z - q.z)));
                    }
                }
            }
            // Half the width reaches from the centre line to the road's edge. A road 8 wide with a
            // margin of 2 needs more than 5.
            EXPECT_GT(nearest, 0.5f * stage.roadWidth + 0.5f * ArenaScenery::RoadMargin);
        }
    }
}

TEST_F(ArenaSceneryTest, TheWorldsDifferInTheirColoursAndNoneIsLeftBare) {
    ASSERT_TRUE(content->Ok());
    const auto& arenas = content->config->arenas;
    for (std::size_t a = 0; a < arenas.size(); ++a) {
        for (std::size_t b = a + 1; b < arenas.size(); ++b) {
            EXPECT_GT(glm::length(arenas[a].world.ground - arenas[b].world.ground), 0.2f)
                << arenas[a].name << " / " << arenas[b].name;
            EXPECT_GT(glm::length(arenas[a].world.sky - arenas[b].world.sky), 0.15f)
                << arenas[a].name << " / " << arenas[b].name;
            EXPECT_NE(arenas[a].world.scenery, arenas[b].world.scenery);
        }
    }
    // A world without scenery asks for none.
    ArenaData bare = arenas[0];
    // The change is made on a copy, which keeps the shared content intact.
    bare.world.scenery = ArenaWorld::Scenery::None;
    EXPECT_EQ(ArenaScenery::Build(bare, 0).vertexCount(), 0u);
}

} // namespace
} // namespace Fenwold
