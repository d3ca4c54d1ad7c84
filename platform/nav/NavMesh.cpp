/*
 * Bakes triangles into a single Detour tile with Recast, loads such a tile into a mesh and a query
 * object, and answers nearest-point and path questions on it. Bake is BakeTile followed by Load;
 * Build does the baking and leaves the members alone, while Load replaces the mesh. A path runs
 * through FindNearestPoly for both ends, FindCorridor for the polygons between them and
 * StraightPath for the corners. These three keep recent answers stamped with _version, which Clear
 * raises, so an answer or polygon reference never outlives its mesh. The const queries write those
 * caches, so calls on one NavMesh must not overlap between threads.
 */
#include "platform/nav/NavMesh.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace Fenwold {

namespace {

// Polygon flag given to every walkable polygon; the filter asks for it.
constexpr unsigned short kWalkableFlag = 1;
// Search nodes of the query object: bounds how far one path search can look.
constexpr int kMaxSearchNodes = 8192;
// Voxel columns of one bake; beyond this the grid is too large to hold at once.
constexpr long long kMaxCells = 4096LL * 4096LL;
// A Detour tile indexes its vertices with 16 bits.
constexpr int kMaxTileVertices = 0xffff;
// Contour simplification and the detail mesh, in cells; Recast's usual values.
constexpr float kMaxEdgeLength = 12.0f;
constexpr float kMaxSimplificationError = 1.3f;
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailSampleMaxErrorCells = 1.0f;
// Ratios such as 0.4 / 0.1 land a hair below the whole number in float.
constexpr float kRoundingSlack = 1e-4f;

// Keeps the first error Recast reports, for the bake's message.
class RecastErrors : public rcContext {
public:
    // The base class drops messages while logging is off; true switches it on so that doLog is
    // reached.
    RecastErrors() : rcContext(true) {}
    const std::string& First() const { return _first; }

protected:
    // Later errors are ignored once one is stored. A negative length becomes 0, since casting it
    // to size_t would ask for a huge string.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR && _first.empty()) {
            _first.assign(message, static_cast<std::size_t>(std::max(length, 0)));
        }
    }

private:
    std::string _first;
};

// Deleter with the matching rcFree function built in as a template argument, so Build can return
// early at any step and still release what it allocated.
template <class T, void (*Free)(T*)> struct RecastFree {
    void operator()(T* object) const { Free(object); }
};
template <class T, void (*Free)(T*)> using RecastPtr = std::unique_ptr<T, RecastFree<T, Free>>;

// %g keeps six significant digits and drops trailing zeros, so 0.25 prints as "0.25" and 95 as
// "95".
std::string Number(float value) {
    char buffer[32] = {};
    std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(value));
    return buffer;
}

// A slope of 95 gives "NavBuildSettings.maxSlope: expected degrees in [0, 90), got 95".
std::string Expected(std::string_view field, std::string_view what, float got) {
    return "NavBuildSettings." + std::string(field) + ": expected " + std::string(what) + ", got " +
           Number(got);
}

// Returns the first problem found, or an empty string when the settings can be used. NaN and
// infinity are refused along with values out of range, because Build divides by the cell sizes and
// casts the results to int.
std::string CheckSettings(const NavBuildSettings& s) {
    const auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    const auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    if (!positive(s.cellSize)) {
        return Expected("cellSize", "a number > 0", s.cellSize);
    }
    if (!positive(s.cellHeight)) {
        return Expected("cellHeight", "a number > 0", s.cellHeight);
    }
    if (!nonNegative(s.agentRadius)) {
        return Expected("agentRadius", "a number >= 0", s.agentRadius);
    }
    if (!positive(s.agentHeight)) {
        return Expected("agentHeight", "a number > 0", s.agentHeight);
    }
    if (!nonNegative(s.maxClimb)) {
        return Expected("maxClimb", "a number >= 0", s.maxClimb);
    }
    if (!(std::isfinite(s.maxSlope) && s.maxSlope >= 0.0f && s.maxSlope < 90.0f)) {
        return Expected("maxSlope", "degrees in [0, 90)", s.maxSlope);
    }
    if (!nonNegative(s.minRegionArea)) {
        return Expected("minRegionArea", "a number >= 0", s.minRegionArea);
    }
    if (!nonNegative(s.mergeRegionArea)) {
        return Expected("mergeRegionArea", "a number >= 0", s.mergeRegionArea);
    }
    return {};
}

// Returns an empty string when the geometry can be baked. Empty() looks at the indices, and
// AddMesh accepts an index only if its vertex exists, so passing this check also means there is a
// first vertex for Build to point at. One NaN or infinite coordinate would spoil the bounds and
// the grid size for the whole bake.
std::string CheckGeometry(const NavGeometry& geometry) {
    if (geometry.Empty()) {
        return "no walkable geometry to bake";
    }
    const std::vector<glm::vec3>& vertices = geometry.Vertices();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return "walkable vertex " + std::to_string(i) + " is not a finite point";
        }
    }
    return {};
}

// Outline of the box seen from above, counter-clockwise in x-z (Andrew's monotone chain).
std::vector<glm::vec2> OutlineFromAbove(const NavObstacle& obstacle) {
    // The y of these points holds world z.
    std::vector<glm::vec2> points;
    for (const glm::vec3& corner : obstacle.corners) {
        points.emplace_back(corner.x, corner.z);
    }
    // The chain needs its points by x, then by z; equal points end up next to each other.
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (const glm::vec2& p : points) {
        // A cross product of 0 or less means a right turn, a straight line or a repeated point,
        // and the middle point goes. An upright box projects its eight corners onto four points,
        // each twice, and comes out with four.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) {
            --k;
        }
        hull[k++] = p;
    }
    // The way back starts at the last point but one. `lower` stops it from popping points of the
    // first pass.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        const glm::vec2& p = points[i];
        while (k >= lower && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) {
            --k;
        }
        hull[k++] = p;
    }
    // The second pass ends on the starting point again, so the last entry is cut. A box seen as a
    // line or a single point leaves fewer than three points, which Build skips.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

} // namespace

// Detour objects come from its own allocator and have to go back through the matching free
// function, not through delete.
void NavMesh::DetourDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMesh::DetourDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

// The include flag has to match the one Build writes into the polygons; a polygon without it is
// invisible to searches.
NavMesh::NavMesh() : _filter(std::make_unique<dtQueryFilter>()) {
    _filter->setIncludeFlags(kWalkableFlag);
    _filter->setExcludeFlags(0);
}

// Defined here because deleting the filter needs its complete type, which the Detour headers above
// provide.
NavMesh::~NavMesh() = default;

void NavMesh::Clear() {
    // The query points into the mesh: drop it first.
    _query.reset();
    _mesh.reset();
    // Makes the cached searches stale, and tells a caller comparing versions that the surface
    // changed, even if no new mesh follows.
    ++_version;
}

// A failed bake also removes the mesh that was there before, because Load clears first and looks
// at the status afterwards.
NavBakeStatus NavMesh::Bake(const NavGeometry& geometry, const NavBuildSettings& settings) {
    return Load(BakeTile(geometry, settings));
}

// Works on its arguments and touches no mesh state. The settings are kept on failure too, while
// the data is emptied.
NavBakedTile NavMesh::BakeTile(const NavGeometry& geometry, const NavBuildSettings& settings) {
    NavBakedTile tile;
    tile.settings = settings;
    tile.status = Build(geometry, settings, tile.data);
    if (!tile.status) {
        tile.data.clear();
    }
    return tile;
}

NavBakeStatus NavMesh::Load(const NavBakedTile& tile) {
    Clear();
    if (!tile.status) {
        return tile.status;
    }
    // The mesh frees its tile data: give it a copy of its own, so that one baked tile can
    // serve every surface that loads it.
    const int dataSize = static_cast<int>(tile.data.size());
    // The copy has to come from dtAlloc, since the mesh will release it with dtFree. Until init
    // succeeds it belongs to this function, so the failing returns before that free it by hand.
    auto* data = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
    if (!data) {
        return NavBakeStatus::Failure("navigation bake failed: out of memory");
    }
    std::copy(tile.data.begin(), tile.data.end(), data);
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        return NavBakeStatus::Failure("navigation bake failed: out of memory");
    }
    // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return NavBakeStatus::Failure("navigation bake failed at the Detour mesh");
    }
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query(dtAllocNavMeshQuery());
    // The data belongs to `mesh` by now, so this return must not free it. The query is declared
    // after the mesh and is therefore destroyed first.
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) {
        return NavBakeStatus::Failure("navigation bake failed at the Detour query");
    }
    // The members are set once everything has succeeded, so _mesh and _query are either both there
    // or both null. Moving the pointers leaves the objects in place, and the query's pointer to
    // the mesh stays valid.
    _mesh = std::move(mesh);
    _query = std::move(query);
    _settings = tile.settings;
    return NavBakeStatus::Success();
}

// Runs the Recast steps in order: voxels, filters, obstacle carving, shrinking, regions, contours,
// polygons and height detail, then packs the result as Detour tile bytes. Each step reads what the
// one before it produced, so the order is fixed. `tileData` is written at the very end, and any
// failure returns a message naming the step.
NavBakeStatus NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& s,
                             std::vector<unsigned char>& tileData) {
    // Must come first: the divisions and grid sizes below count on finite settings and cell sizes
    // above 0.
    if (std::string problem = CheckSettings(s); !problem.empty()) {
        return NavBakeStatus::Failure(problem);
    }
    if (std::string problem = CheckGeometry(geometry); !problem.empty()) {
        return NavBakeStatus::Failure(problem);
    }

    RecastErrors context;
    const auto recastFailure = [&context](std::string_view step) {
        std::string message = "navigation bake failed at " + std::string(step);
        if (!context.First().empty()) {
            message += ": " + context.First();
        }
        return NavBakeStatus::Failure(message);
    };

    // Recast takes flat float triples; glm::vec3 is three packed floats, so the vertex array can
    // be passed as it is.
    const float* vertices = &geometry.Vertices()[0].x;
    const int vertexCount = static_cast<int>(geometry.Vertices().size());
    const int* triangles = geometry.Indices().data();
    const int triangleCount = static_cast<int>(geometry.TriangleCount());

    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.maxSlope;
    // Heights and the radius round up and the climb rounds down, so the voxel agent is never given
    // more freedom than the settings allow. The defaults give 2.0 / 0.1 = 20 cells of height, 0.4
    // / 0.1 = 4 of climb and 0.5 / 0.25 = 2 of radius; a radius of 0.6 would take 3. The slack
    // keeps a tiny float error from adding or losing a whole cell.
    config.walkableHeight =
        std::max(3, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight - kRoundingSlack)));
    config.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight + kRoundingSlack));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - kRoundingSlack));
    // Dividing by the cell size turns the limit into voxels: 48 at a cell size of 0.25.
    config.maxEdgeLen = static_cast<int>(kMaxEdgeLength / s.cellSize);
    config.maxSimplificationError = kMaxSimplificationError;
    // Areas become cell counts through the area of one cell: at 0.25 that is 0.0625, so 2 units
    // give 32 cells and 20 give 320.
    config.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    config.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
    // Detour refuses polygons with more corners than this constant.
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.detailSampleDist = kDetailSampleCells * s.cellSize;
    config.detailSampleMaxError = kDetailSampleMaxErrorCells * s.cellHeight;
    rcCalcBounds(vertices, vertexCount, config.bmin, config.bmax);
    // Room above the highest ground, so the spans there get their full headroom.
    config.bmax[1] += s.agentHeight;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    // Multiplied as long long, because two large int sides could overflow. The limit of 4096 x
    // 4096 cells covers a square of 1024 units at a cell size of 0.25.
    const long long cells = static_cast<long long>(std::max(config.width, 1)) * std::max(config.height, 1);
    if (cells > kMaxCells) {
        return NavBakeStatus::Failure("the walkable geometry spans " + std::to_string(config.width) + " x " +
                                      std::to_string(config.height) + " cells, more than " +
                                      std::to_string(kMaxCells) + "; raise NavBuildSettings.cellSize");
    }
    // Geometry narrower than half a cell rounds to 0 columns; a grid needs at least one.
    config.width = std::max(config.width, 1);
    config.height = std::max(config.height, 1);

    // Voxelise the walkable triangles; steep ones stay solid but unwalkable.
    RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        return recastFailure("the heightfield");
    }
    // Marking touches just the triangles that are flat enough and face up, so the rest keep the
    // null area they start with.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount, triangles,
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, triangles, areas.data(), triangleCount, *solid,
                              config.walkableClimb)) {
        return recastFailure("rasterising");
    }
    // The order matters: the first filter can make a low step walkable again, and the ledge and
    // headroom filters then have to judge that span too.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) {
        return recastFailure("the compact heightfield");
    }
    // The compact field has its own data, so the solid one can go before the memory-hungry steps
    // that follow.
    solid.reset();

    // Carve before shrinking, so the agent radius is kept from obstacles as from walls.
    // A walkable floor at height h is blocked when [h, h + agentHeight] meets the box.
    for (const NavObstacle& obstacle : geometry.Obstacles()) {
        float low = obstacle.corners[0].y;
        float high = obstacle.corners[0].y;
        for (const glm::vec3& corner : obstacle.corners) {
            low = std::min(low, corner.y);
            high = std::max(high, corner.y);
        }
        std::vector<float> outline;
        for (const glm::vec2& point : OutlineFromAbove(obstacle)) {
            // The height is a filler: the marking call takes its vertical range from separate
            // arguments.
            outline.insert(outline.end(), {point.x, 0.0f, point.y});
        }
        // Nine floats are three points, the least that encloses an area. With an agent height of
        // 2, a box from y 3 to 4 blocks floors between 1 and 4, so a floor at 0 stays walkable
        // below it.
        if (outline.size() >= 9 && std::isfinite(low) && std::isfinite(high)) {
            rcMarkConvexPolyArea(&context, outline.data(), static_cast<int>(outline.size() / 3),
                                 low - s.agentHeight, high, RC_NULL_AREA, *compact);
        }
    }
    // With a radius of 0 cells there is nothing to shrink, and the step is skipped.
    if (config.walkableRadius > 0 && !rcErodeWalkableArea(&context, config.walkableRadius, *compact)) {
        return recastFailure("shrinking by the agent radius");
    }

    // The watershed grows regions from the distance field, which must be built first; the monotone
    // sweep does without it. The 0 is the border size, as this single tile has no neighbours to
    // overlap.
    if (s.partition == NavPartition::Watershed) {
        if (!rcBuildDistanceField(&context, *compact)) {
            return recastFailure("the distance field");
        }
        if (!rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
            return recastFailure("the regions");
        }
    } else if (!rcBuildRegionsMonotone(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        return recastFailure("the regions");
    }

    RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
        return recastFailure("the contours");
    }
    // Recast reports success with zero contours, so the case needs a message of its own.
    if (contours->nconts == 0) {
        return NavBakeStatus::Failure("nothing is walkable: the geometry has no ground flat, wide and free "
                                      "enough for the agent");
    }
    RecastPtr<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys)) {
        return recastFailure("the polygon mesh");
    }
    if (polys->npolys == 0) {
        return NavBakeStatus::Failure("nothing is walkable: the walkable ground left no polygons");
    }
    // Tested ahead of dtCreateNavMeshData, which would refuse such a mesh with no reason given.
    if (polys->nverts >= kMaxTileVertices) {
        return NavBakeStatus::Failure("the surface has " + std::to_string(polys->nverts) +
                                      " vertices, more than one tile holds; raise NavBuildSettings.cellSize");
    }
    RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
        return recastFailure("the detail mesh");
    }
    // The detail mesh was the last step to read the heights in the compact field, so it must not
    // be freed any earlier.
    compact.reset();
    contours.reset();
    for (int i = 0; i < polys->npolys; ++i) {
        // Recast leaves the flags at 0, and the query filter would then pass over the whole mesh.
        polys->flags[i] = polys->areas[i] == RC_NULL_AREA ? 0 : kWalkableFlag;
    }

    // The params merely point into `polys` and `detail`, so both have to live until the tile data
    // is created. The fields left at zero mean no off-mesh links and tile position 0, 0.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these three in world units, not the cell counts used in `config`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        return NavBakeStatus::Failure("navigation bake failed at the Detour tile data");
    }
    // Copied into an ordinary vector so that the tile can be stored and passed around without
    // Detour's allocator.
    tileData.assign(data, data + dataSize);
    dtFree(data);
    return NavBakeStatus::Success();
}

int NavMesh::PolygonCount() const {
    if (!_mesh) {
        return 0;
    }
    // The const reference selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh& mesh = *_mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Unused tile slots have no header.
        if (tile && tile->header) {
            count += tile->header->polyCount;
        }
    }
    return count;
}

// Negative extents assert in a debug build and become 0 in a release build. The nearest-point
// cache compares the extents as part of its key, so it needs no reset here.
void NavMesh::SetQueryExtents(glm::vec3 halfExtents) {
    assert(halfExtents.x >= 0.0f && halfExtents.y >= 0.0f && halfExtents.z >= 0.0f);
    _queryExtents = glm::max(halfExtents, glm::vec3(0.0f));
}

// Returns 0 and leaves `nearest` alone when there is no mesh or no polygon in the box. Misses are
// cached like hits, and the comparison is by bits, so a -0 in place of 0 costs no more than a
// fresh search.
dtPolyRef NavMesh::FindNearestPoly(glm::vec3 point, glm::vec3 halfExtents, glm::vec3& nearest) const {
    if (!_query) {
        return 0;
    }
    // A walker's order and then its path check look up its destination twice, with its own
    // place in between: the last two answers are kept.
    for (const NearestSearch& last : _lastNearest) {
        if (last.version == _version && std::memcmp(&last.point, &point, sizeof(point)) == 0 &&
            std::memcmp(&last.halfExtents, &halfExtents, sizeof(halfExtents)) == 0) {
            if (last.ref != 0) {
                nearest = last.nearest;
            }
            return last.ref;
        }
    }
    // The slots are overwritten in turn and a hit does not advance the turn, so looking up A, B,
    // A, B searches twice.
    NearestSearch& kept = _lastNearest[_nextNearest];
    _nextNearest = (_nextNearest + 1) % _lastNearest.size();
    kept = {_version, point, halfExtents, 0, point};
    float found[3] = {point.x, point.y, point.z};
    // Finding nothing is a success with reference 0 in Detour, so the status and the reference are
    // both checked.
    if (dtStatusFailed(_query->findNearestPoly(&point.x, &halfExtents.x, _filter.get(), &kept.ref, found))) {
        kept.ref = 0;
    }
    if (kept.ref == 0) {
        return 0;
    }
    kept.nearest = {found[0], found[1], found[2]};
    nearest = kept.nearest;
    return kept.ref;
}

namespace {

bool SameBits(glm::vec3 a, glm::vec3 b) {
    return std::memcmp(&a, &b, sizeof(glm::vec3)) == 0;
}

} // namespace

// Finds the polygons leading from start to end, from the cache when the same search was the last
// one. On Invalid `polys` is empty and `reachedEnd` keeps the caller's value. The references and
// points should come from FindNearestPoly on the current mesh.
NavPathStatus NavMesh::FindCorridor(dtPolyRef startRef, glm::vec3 start, dtPolyRef endRef, glm::vec3 end,
                                    std::vector<dtPolyRef>& polys, glm::vec3& reachedEnd) const {
    polys.clear();
    if (!_query || startRef == 0 || endRef == 0) {
        return NavPathStatus::Invalid;
    }
    // A walker asks for the same search twice in a row (its order, then how far the path
    // goes), and the answer depends on nothing but the inputs and the mesh.
    CorridorSearch& last = _lastCorridor;
    if (last.version == _version && last.startRef == startRef && last.endRef == endRef &&
        SameBits(last.start, start) && SameBits(last.end, end)) {
        polys = last.polys;
        if (last.status != NavPathStatus::Invalid) {
            reachedEnd = last.reachedEnd;
        }
        return last.status;
    }
    last.version = _version;
    last.startRef = startRef;
    last.endRef = endRef;
    last.start = start;
    last.end = end;
    last.status = SearchCorridor(startRef, start, endRef, end, polys, last.reachedEnd);
    last.polys = polys;
    if (last.status != NavPathStatus::Invalid) {
        reachedEnd = last.reachedEnd;
    }
    return last.status;
}

// Relies on FindCorridor having checked the query and both references. The buffer is allocated at
// the first search and reused; it starts uninitialised, so nothing beyond `count` may be read.
NavPathStatus NavMesh::SearchCorridor(dtPolyRef startRef, glm::vec3 start, dtPolyRef endRef, glm::vec3 end,
                                      std::vector<dtPolyRef>& polys, glm::vec3& reachedEnd) const {
    if (!_pathRoom) {
        _pathRoom = std::make_unique_for_overwrite<dtPolyRef[]>(kMaxPathPolys);
    }
    int count = 0;
    const dtStatus status = _query->findPath(startRef, endRef, &start.x, &end.x, _filter.get(),
                                             _pathRoom.get(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count <= 0) {
        return NavPathStatus::Invalid;
    }
    polys.assign(_pathRoom.get(), _pathRoom.get() + std::min(count, kMaxPathPolys));
    // When the goal cannot be reached, Detour returns the way to the polygon it found nearest to
    // it. A search that runs out of nodes or buffer space also stops short of endRef and counts as
    // Partial.
    if (polys.back() == endRef) {
        reachedEnd = end;
        return NavPathStatus::Complete;
    }
    float closest[3] = {end.x, end.y, end.z};
    _query->closestPointOnPoly(polys.back(), &end.x, closest, nullptr);
    reachedEnd = {closest[0], closest[1], closest[2]};
    return NavPathStatus::Partial;
}

void NavMesh::StraightPath(glm::vec3 start, glm::vec3 end, const dtPolyRef* polys, int count,
                           std::vector<glm::vec3>& corners) const {
    corners.clear();
    if (!_query || count <= 0) {
        return;
    }
    // As for the corridor: the same corners are asked for right after a plan.
    StraightSearch& last = _lastStraight;
    const std::size_t size = static_cast<std::size_t>(count);
    // The size is compared before the contents, because std::equal reads `count` entries from the
    // cached list.
    if (last.version == _version && SameBits(last.start, start) && SameBits(last.end, end) &&
        last.polys.size() == size && std::equal(polys, polys + count, last.polys.begin())) {
        corners = last.corners;
        return;
    }
    SearchStraightPath(start, end, polys, count, corners);
    last.version = _version;
    last.start = start;
    last.end = end;
    last.polys.assign(polys, polys + count);
    last.corners = corners;
}

void NavMesh::SearchStraightPath(glm::vec3 start, glm::vec3 end, const dtPolyRef* polys, int count,
                                 std::vector<glm::vec3>& corners) const {
    if (!_cornerRoom) {
        _cornerRoom = std::make_unique_for_overwrite<float[]>(kMaxCorners * 3);
    }
    const float* points = _cornerRoom.get();
    int cornerCount = 0;
    // Pulls the path tight through the corridor. If Detour fails, the count stays 0 and `corners`
    // stays empty, which CalculatePath turns into Invalid.
    _query->findStraightPath(&start.x, &end.x, polys, count, _cornerRoom.get(), nullptr, nullptr,
                             &cornerCount, kMaxCorners);
    corners.reserve(static_cast<std::size_t>(cornerCount) + 1);
    for (int i = 0; i < cornerCount; ++i) {
        corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    }
    // Too many corners for the buffer: go straight from the last one kept to the end.
    if (cornerCount == kMaxCorners && corners.back() != end) {
        corners.push_back(end);
    }
}

// Places both points on the mesh, finds the corridor and pulls the corners through it. For a
// Partial path the corners lead to reachedEnd, not to the requested end.
NavPath NavMesh::CalculatePath(glm::vec3 start, glm::vec3 end) const {
    NavPath path;
    glm::vec3 startOnMesh = start;
    glm::vec3 endOnMesh = end;
    const dtPolyRef startRef = FindNearestPoly(start, _queryExtents, startOnMesh);
    const dtPolyRef endRef = FindNearestPoly(end, _queryExtents, endOnMesh);
    if (startRef == 0 || endRef == 0) {
        return path;
    }
    std::vector<dtPolyRef> polys;
    glm::vec3 reachedEnd = endOnMesh;
    path.status = FindCorridor(startRef, startOnMesh, endRef, endOnMesh, polys, reachedEnd);
    if (path.status != NavPathStatus::Invalid) {
        StraightPath(startOnMesh, reachedEnd, polys.data(), static_cast<int>(polys.size()), path.corners);
        // Keeps the rule that a path with a usable status has at least one corner.
        if (path.corners.empty()) {
            path.status = NavPathStatus::Invalid;
        }
    }
    return path;
}

std::optional<glm::vec3> NavMesh::SamplePosition(glm::vec3 point, float maxDistance) const {
    // Written as a negation so that NaN is refused together with negative distances.
    if (!(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    glm::vec3 nearest = point;
    if (FindNearestPoly(point, glm::vec3(maxDistance), nearest) == 0) {
        return std::nullopt;
    }
    // The search box reaches further than maxDistance towards its corners.
    if (glm::distance(point, nearest) > maxDistance) {
        return std::nullopt;
    }
    return nearest;
}

} // namespace Fenwold
