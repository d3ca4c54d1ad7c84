/*
 * Bakes small worlds into navigation surfaces and checks what can then be asked of them: the
 * nearest point, a path and its status. Geometry goes through Bake into a surface, and queries
 * read that surface until the next Bake replaces it, whether or not that one succeeds. Most checks
 * run from tables of cases whose limits allow for a cell of rounding. The last tests bake a
 * surface again after searching it, so that an answer remembered from the old ground would show.
 */
#include "platform/nav/NavMesh.h"

#include "tests/platform/nav/NavTestWorlds.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace Fenwold {
namespace {

using NavTestWorlds::World;

// Uses EXPECT because gtest's ASSERT cannot return from a function with a result. After a failed
// bake the test therefore still gets a surface, an empty one, and goes on.
std::unique_ptr<NavMesh> Baked(World world) {
    auto surface = std::make_unique<NavMesh>();
    const NavBakeStatus status = surface->Bake(NavTestWorlds::Build(world));
    EXPECT_TRUE(status) << status.message;
    return surface;
}

// Leaves out y, so a difference in height between a requested point and the surface does not count
// as distance.
float HorizontalDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// --- Baking -------------------------------------------------------------------------

struct BakeFailure {
    std::string name;
    std::function<NavGeometry()> geometry;
    // Edits settings that start from the defaults, so a case names just the value it spoils.
    std::function<void(NavBuildSettings&)> settings;
    // A part of the expected message, searched for in the whole text and not compared with it.
    std::string message;
};

TEST(NavMeshBake, RefusesBadInputWithAMessageAndLeavesTheSurfaceEmpty) {
    const auto ground = [] { return NavTestWorlds::Build(World::Flat); };
    const auto keep = [](NavBuildSettings&) {};
    const auto tilted = [](float degrees) {
        // Captures the angle by value: the inner function is called from the loop below, long
        // after `tilted` has returned.
        return [degrees] {
            NavGeometry geometry;
            geometry.AddPlane({20.0f, 20.0f},
                              glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(1, 0, 0)));
            return geometry;
        };
    };
    // Keep the count equal to the number of rows. With fewer rows the rest would hold empty
    // functions, which throw when called; with more it would not compile.
    const std::array<BakeFailure, 10> cases{{
        {"empty geometry", [] { return NavGeometry{}; }, keep, "no walkable geometry"},
        {"zero cell size", ground, [](NavBuildSettings& s) { s.cellSize = 0.0f; },
         "NavBuildSettings.cellSize"},
        {"negative agent height", ground, [](NavBuildSettings& s) { s.agentHeight = -1.0f; },
         "NavBuildSettings.agentHeight: expected a number > 0, got -1"},
        {"vertical max slope", ground, [](NavBuildSettings& s) { s.maxSlope = 90.0f; },
         "NavBuildSettings.maxSlope"},
        {"NaN radius", ground,
         [](NavBuildSettings& s) { s.agentRadius = std::numeric_limits<float>::quiet_NaN(); },
         "NavBuildSettings.agentRadius"},
        {"too steep everywhere", tilted(60.0f), keep, "nothing is walkable"},
        {"upside down", tilted(180.0f), keep, "nothing is walkable"},
        {"narrower than the agent",
         [] {
             NavGeometry geometry;
             // The agent radius of 0.5 is taken off both sides, and 0.8 - 2 * 0.5 is below zero,
             // so no walkable strip remains.
             geometry.AddPlane({0.8f, 0.8f}, glm::mat4(1.0f));
             return geometry;
         },
         keep, "nothing is walkable"},
        {"vertex not finite",
         [] {
             NavGeometry geometry = NavTestWorlds::Build(World::Flat);
             // The bad vertex has index 1 in this mesh but is reported as 5, because vertices are
             // numbered across the whole geometry and the ground's four come first.
             const std::array<glm::vec3, 3> vertices{glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, std::nanf("")),
                                                     glm::vec3(1.0f, 0.0f, 0.0f)};
             const std::array<int, 3> indices{0, 1, 2};
             geometry.AddMesh(vertices, indices, glm::mat4(1.0f));
             return geometry;
         },
         keep, "walkable vertex 5 is not a finite point"},
        {"too large for one tile",
         [] {
             NavGeometry geometry;
             // At the default cell size of 0.25 this is 5000 / 0.25 = 20000 cells along each side.
             geometry.AddPlane({5000.0f, 5000.0f}, glm::mat4(1.0f));
             return geometry;
         },
         keep, "raise NavBuildSettings.cellSize"},
    }};
    for (const BakeFailure& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a good surface, so the checks below show that a failed bake empties it. A
        // surface that was empty from the start would pass them without proving anything.
        std::unique_ptr<NavMesh> baked = Baked(World::Flat);
        NavMesh& surface = *baked;
        const std::uint32_t before = surface.Version();
        NavBuildSettings settings;
        c.settings(settings);

        const NavBakeStatus status = surface.Bake(c.geometry(), settings);

        EXPECT_FALSE(status);
        EXPECT_NE(status.message.find(c.message), std::string::npos) << status.message;
        EXPECT_FALSE(surface.IsBaked());
        // A failed bake changes the version too, as it also replaces what the surface held;
        // whoever compares versions can tell that older results no longer apply.
        EXPECT_NE(surface.Version(), before);
        EXPECT_EQ(surface.PolygonCount(), 0);
        // These two points have a path on the flat ground baked before, so a Complete here would
        // mean the old surface was still being searched.
        EXPECT_EQ(surface.CalculatePath({-5, 0, 0}, {5, 0, 0}).status, NavPathStatus::Invalid);
    }
}

TEST(NavMeshBake, SameGeometryGivesTheSameSurfaceAndEveryBakeANewVersion) {
    const std::unique_ptr<NavMesh> baked = Baked(World::Wall);
    const NavMesh& first = *baked;
    NavMesh second;
    // `second` is baked twice and `first` once, so the comparison also shows that an earlier bake
    // leaves no trace in a later one.
    second.Bake(NavTestWorlds::Build(World::Wall));
    const std::uint32_t version = second.Version();
    second.Bake(NavTestWorlds::Build(World::Wall));

    EXPECT_NE(second.Version(), version);
    EXPECT_EQ(first.PolygonCount(), second.PolygonCount());
    const NavPath a = first.CalculatePath({-5, 0, -5}, {5, 0, -5});
    const NavPath b = second.CalculatePath({-5, 0, -5}, {5, 0, -5});
    // Must be an ASSERT: the loop indexes both lists by the length of the first.
    ASSERT_EQ(a.corners.size(), b.corners.size());
    for (std::size_t i = 0; i < a.corners.size(); ++i) {
        // Exact equality on purpose, with no tolerance: equal input has to give equal corners.
        EXPECT_EQ(a.corners[i], b.corners[i]);
    }
}

TEST(NavMeshBake, MirroredGeometryStillFacesUp) {
    NavGeometry geometry;
    // A scale of -1 on one axis reverses the winding of the triangles. Taken as they come they
    // would face down and be refused like the "upside down" case, so a successful bake shows that
    // the mirroring was accounted for.
    geometry.AddPlane({20.0f, 20.0f}, glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)));
    NavMesh surface;
    const NavBakeStatus status = surface.Bake(geometry);
    EXPECT_TRUE(status) << status.message;
}

// --- Sampling -----------------------------------------------------------------------

struct SampleCase {
    std::string name;
    glm::vec3 point;
    // Measured in a straight line from the point, not per axis.
    float maxDistance = 0.0f;
    // Empty when nothing may be found.
    std::optional<glm::vec3> expected;
};

TEST(NavMeshSample, FindsTheNearestPointWithinTheDistance) {
    const std::unique_ptr<NavMesh> surface = Baked(World::Flat);
    // The ground's edge lies at 10 - agent radius = 9.5, give or take a cell (0.25).
    const std::array<SampleCase, 6> cases{{
        {"just above", {1, 0.5f, 2}, 1.0f, glm::vec3(1, 0, 2)},
        {"too far above", {1, 3, 2}, 1.0f, std::nullopt},
        {"beyond the edge", {10.2f, 0, 0}, 1.0f, glm::vec3(9.5f, 0, 0)},
        {"edge out of reach", {10.2f, 0, 0}, 0.5f, std::nullopt},
        // Inside the search box but 1.56 away in a straight line.
        {"corner of the search box", {10.6f, 0, 10.6f}, 1.2f, std::nullopt},
        {"negative distance", {0, 0, 0}, -1.0f, std::nullopt},
    }};
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<glm::vec3> hit = surface->SamplePosition(c.point, c.maxDistance);
        // An ASSERT, so that past it a hit also means there is an expected point to read.
        ASSERT_EQ(hit.has_value(), c.expected.has_value());
        if (hit) {
            // One cell of 0.25 and a hair for float rounding. Height gets a tighter limit of 0.1.
            EXPECT_NEAR(hit->x, c.expected->x, 0.26f);
            EXPECT_NEAR(hit->y, c.expected->y, 0.1f);
            EXPECT_NEAR(hit->z, c.expected->z, 0.26f);
        }
    }
    // A surface that was never baked answers with nothing, however large the distance.
    EXPECT_FALSE(NavMesh().SamplePosition({0, 0, 0}, 5.0f));
}

// --- Paths --------------------------------------------------------------------------

struct PathCase {
    // The defaults describe an Invalid result, so rows for such paths can stop after the status.
    std::string name;
    World world = World::Flat;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    NavPathStatus status = NavPathStatus::Invalid;
    float minLength = 0.0f;
    float maxLength = 0.0f;
    // How far (horizontally) the last corner may lie from the requested end.
    float endOffset = 0.0f;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

// The plain tests below share this suite name but not this class: gtest lists the table's cases
// under Cases/NavMeshPath, apart from them.
class NavMeshPath : public testing::TestWithParam<PathCase> {};

TEST_P(NavMeshPath, HasTheExpectedStatusAndLength) {
    const PathCase& c = GetParam();
    const std::unique_ptr<NavMesh> surface = Baked(c.world);

    const NavPath path = surface->CalculatePath(c.start, c.end);

    ASSERT_EQ(path.status, c.status);
    // An Invalid path must carry no corners, and the checks after this block would read the first
    // and last one.
    if (c.status == NavPathStatus::Invalid) {
        EXPECT_TRUE(path.corners.empty());
        return;
    }
    ASSERT_GE(path.corners.size(), 2u);
    // A path begins at the requested start whatever its status; only its end may fall short.
    EXPECT_LT(HorizontalDistance(path.corners.front(), c.start), 0.01f);
    // For the island the path stops at about 9.5 on the way to 16, which leaves 6.5, within the
    // 6.8 allowed.
    EXPECT_LE(HorizontalDistance(path.corners.back(), c.end), c.endOffset);
    // Length follows the ground and includes height: crossing 6 horizontally on the 30 degree
    // slope gives 6 / cos(30°) = 6.93, between the row's 6.8 and 7.1.
    EXPECT_GE(path.Length(), c.minLength);
    EXPECT_LE(path.Length(), c.maxLength);
}

using enum NavPathStatus;

// Straight across the wall's line is 10 long; around its end about 21.5.
const PathCase kPathCases[] = {
    // name, world, start, end, status, min length, max length, end offset
    {"StraightOnFlatGround", World::Flat, {-5, 0, 0}, {5, 0, 0}, Complete, 9.99f, 10.01f, 0.01f},
    {"AroundTheWall", World::Wall, {-5, 0, -5}, {5, 0, -5}, Complete, 20.0f, 23.0f, 0.01f},
    {"AroundTheTurnedWall", World::TurnedWall, {-5, 0, -5}, {5, 0, -5}, Complete, 20.0f, 23.0f, 0.01f},
    {"LowWallBlocks", World::LowWall, {-5, 0, -5}, {5, 0, -5}, Complete, 20.0f, 23.0f, 0.01f},
    {"BeamAtHeadHeightBlocks", World::HeadHeightBeam, {-5, 0, -5}, {5, 0, -5}, Complete, 20.0f, 23.0f, 0.01f},
    {"HighBeamLetsAgentsUnder", World::HighBeam, {-5, 0, -5}, {5, 0, -5}, Complete, 9.99f, 10.01f, 0.01f},
    // Ends at the ground's edge facing the island, 9.5 from the origin.
    {"IslandIsUnreachable", World::Island, {0, 0, 0}, {16, 0, 0}, Partial, 9.2f, 9.8f, 6.8f},
    {"EndInObstacleSnapsBeside", World::Wall, {-5, 0, -5}, {-0.2f, 0, -5}, Complete, 3.5f, 4.5f, 1.1f},
    {"LowStepIsClimbed", World::LowStep, {0, 0, 0}, {5, 0.3f, 5}, Complete, 7.0f, 7.3f, 0.01f},
    // Ends on the ground beside the block, on whichever side the search got closest.
    {"HighStepIsNot", World::HighStep, {0, 0, 0}, {5, 1.0f, 5}, Partial, 3.0f, 11.0f, 3.0f},
    {"GentleSlopeIsWalked", World::Slope30, {0, 0, -3}, {0, 0, 3}, Complete, 6.8f, 7.1f, 0.01f},
    {"StartOffTheMesh", World::Flat, {0, 0, 30}, {0, 0, 0}, Invalid},
    {"StartHighAboveTheMesh", World::Flat, {0, 5, 0}, {3, 0, 0}, Invalid},
    {"EndOffTheMesh", World::Flat, {0, 0, 0}, {30, 0, 0}, Invalid},
};

// The row's name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NavMeshPath, testing::ValuesIn(kPathCases),
                         [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

TEST(NavMeshPath, KeepsTheAgentRadiusClearOfTheWall) {
    const std::unique_ptr<NavMesh> surface = Baked(World::Wall);
    const NavPath path = surface->CalculatePath({-5, 0, -5}, {5, 0, -5});
    ASSERT_EQ(path.status, NavPathStatus::Complete);

    // Walk the segments in small steps; a cell (0.25) of rounding is allowed.
    const float clearance = NavBuildSettings{}.agentRadius - 0.25f;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        // A hundred steps per segment: even on one 10 long the points lie 0.1 apart, closer than
        // the clearance of 0.5 - 0.25 = 0.25.
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            const glm::vec3 point = glm::mix(path.corners[i - 1], path.corners[i], t);
            // ASSERT ends the test at the first bad point; a path through the wall would otherwise
            // report one failure for every step inside it.
            ASSERT_FALSE(NavTestWorlds::InsideWall(point, clearance)) << point.x << ", " << point.z;
        }
    }
}

TEST(NavMeshPath, QueryExtentsDecideWhatIsOnTheMesh) {
    const std::unique_ptr<NavMesh> surface = Baked(World::Flat);
    const glm::vec3 start{0, 0, 11.0f}; // 1.5 beyond the shrunk edge
    // The default extents reach the 1.5 back to the edge.
    EXPECT_EQ(surface->CalculatePath(start, {0, 0, 0}).status, NavPathStatus::Complete);

    // Applies to the surface as it stands, without a new bake. A reach of 1.0 is less than 1.5,
    // and the same question must now be answered anew and not from the search before.
    surface->SetQueryExtents({1.0f, 1.0f, 1.0f});

    EXPECT_EQ(surface->CalculatePath(start, {0, 0, 0}).status, NavPathStatus::Invalid);
}

TEST(NavMeshPath, ASearchAskedAgainIsAnsweredAlikeUntilTheSurfaceChanges) {
    NavMesh surface;
    ASSERT_TRUE(surface.Bake(NavTestWorlds::Build(World::Flat)));
    const glm::vec3 from{-5, 0, 0};
    const glm::vec3 to{5, 0, 0};
    const NavPath straight = surface.CalculatePath(from, to);
    // Two corners mean a straight line, the baseline that the wall has to break after the second
    // bake.
    ASSERT_EQ(straight.corners.size(), 2u);
    EXPECT_EQ(surface.CalculatePath(from, to).corners, straight.corners);

    // A wall between them now: the polygon references may read as before, the path may not.
    ASSERT_TRUE(surface.Bake(NavTestWorlds::Build(World::Wall)));
    const NavPath around = surface.CalculatePath(from, to);
    EXPECT_EQ(around.status, NavPathStatus::Complete);
    EXPECT_GT(around.corners.size(), 2u) << "a search remembered from the old surface";
    EXPECT_EQ(surface.CalculatePath(from, to).corners, around.corners);
    // Between the two searches another one ran: the first is answered afresh, and the same.
    EXPECT_EQ(surface.CalculatePath(from, {0, 0, 8}).status, NavPathStatus::Complete);
    EXPECT_EQ(surface.CalculatePath(from, to).corners, around.corners);
}

TEST(NavMeshPath, ARebakedSurfaceAnswersTheSameReferencesAsANewOneDoes) {
    // The same polygon references and points, asked of a surface that searched them on its
    // old ground and of one that never searched.
    NavMesh surface;
    ASSERT_TRUE(surface.Bake(NavTestWorlds::Build(World::Flat)));
    glm::vec3 start{-5, 0, 0};
    glm::vec3 end{5, 0, 0};
    // The last argument receives the nearest point on the surface, so `start` is replaced by its
    // snapped position, and `end` likewise. All later calls use these same values.
    const dtPolyRef startRef = surface.FindNearestPoly(start, surface.QueryExtents(), start);
    const dtPolyRef endRef = surface.FindNearestPoly(end, surface.QueryExtents(), end);
    std::vector<dtPolyRef> polys;
    glm::vec3 reached{0.0f};
    // The results of this search and of the straight path below are not checked. They are run so
    // that the surface has answered exactly these questions on its old ground.
    surface.FindCorridor(startRef, start, endRef, end, polys, reached);
    std::vector<glm::vec3> corners;
    surface.StraightPath(start, end, polys.data(), int(polys.size()), corners);
    // Where the wall will stand.
    const glm::vec3 inWall{0, 0, 0};
    glm::vec3 onFlat{0.0f};
    // 0 is Detour's null reference, so this confirms that the place was walkable before the wall.
    // The point it yields is compared again after the rebake.
    ASSERT_NE(surface.FindNearestPoly(inWall, surface.QueryExtents(), onFlat), 0u);

    // Same object, new ground. `fresh` is baked from the same world and has no earlier searches,
    // so it supplies the expected answers.
    ASSERT_TRUE(surface.Bake(NavTestWorlds::Build(World::Wall)));
    const std::unique_ptr<NavMesh> fresh = Baked(World::Wall);
    glm::vec3 expectedNearest{0.0f};
    const dtPolyRef expectedRef = fresh->FindNearestPoly(inWall, fresh->QueryExtents(), expectedNearest);
    glm::vec3 nearest{0.0f};
    EXPECT_EQ(surface.FindNearestPoly(inWall, surface.QueryExtents(), nearest), expectedRef);
    EXPECT_EQ(nearest, expectedNearest);
    EXPECT_NE(nearest, onFlat) << "the wall pushes the nearest point out";
    std::vector<dtPolyRef> expectedPolys;
    glm::vec3 expectedReached{0.0f};
    // The references come from the flat surface and need not mean the same polygons here. The test
    // does not ask for a particular status, only that both surfaces treat them alike.
    const NavPathStatus expected =
        fresh->FindCorridor(startRef, start, endRef, end, expectedPolys, expectedReached);
    // `polys` and `reached` still hold the old search's results, so the call has to replace them
    // and not add to them.
    EXPECT_EQ(surface.FindCorridor(startRef, start, endRef, end, polys, reached), expected);
    EXPECT_EQ(polys, expectedPolys);
    std::vector<glm::vec3> expectedCorners;
    // Both surfaces are given the same corridor, so a difference in the corners can come only from
    // the surfaces themselves.
    fresh->StraightPath(start, end, polys.data(), int(polys.size()), expectedCorners);
    surface.StraightPath(start, end, polys.data(), int(polys.size()), corners);
    EXPECT_EQ(corners, expectedCorners);
}

} // namespace
} // namespace Fenwold
