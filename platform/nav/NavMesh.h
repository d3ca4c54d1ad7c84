#pragma once

#include "platform/nav/NavBakeStatus.h"
#include "platform/nav/NavBakedTile.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavPath.h"

#include <recastnavigation/DetourNavMesh.h>

#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class dtNavMeshQuery;
class dtQueryFilter;

namespace Fenwold {

// A navigation-mesh surface: the walkable ground of a NavGeometry, baked at run time
// with Recast into one Detour tile, and the path queries over it.
//
//     NavMesh surface;
//     if (NavBakeStatus status = surface.Bake(geometry, settings); !status) { report status.message }
//     NavPath path = surface.CalculatePath(from, to);
//
// Points given to the queries are placed on the mesh first: each is moved to the nearest
// polygon inside a box of QueryExtents() half-sizes around it, and counts as off the mesh
// when there is none. Nothing here is thread-safe: main thread only. NavAgents keep
// working across re-bakes; see NavAgents.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// @name Baking
    /// @{

    // Replaces the surface with one baked from `geometry`. On failure (settings out of
    // range, no walkable geometry, nothing left walkable after shrinking and carving,
    // geometry too large for one tile at this cell size) the surface is left empty and
    // the status says why. Same inputs, same mesh.
    NavBakeStatus Bake(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    // The bake alone, with no surface changed: what Bake would load. Costly (the whole
    // Recast build); NavMeshCache keeps its results.
    static NavBakedTile BakeTile(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    // Replaces the surface with a baked tile: Bake(g, s) is Load(BakeTile(g, s)). A failed
    // tile leaves the surface empty and returns its status. Cheap: a copy of the bytes.
    NavBakeStatus Load(const NavBakedTile& tile);
    // Removes the surface; queries then fail and agents stand still off the mesh.
    void Clear();
    bool IsBaked() const { return _mesh != nullptr; }
    // Changes at every Bake and Clear, so holders of polygon references can tell that
    // theirs are stale.
    std::uint32_t Version() const { return _version; }
    // The settings of the last successful bake (the defaults before that).
    const NavBuildSettings& Settings() const { return _settings; }
    // Number of polygons of the surface; 0 when empty.
    int PolygonCount() const;

    /// @}
    /// @name Queries
    /// @{

    // Half-sizes of the box in which a query point looks for the mesh. Default (2, 2, 2).
    glm::vec3 QueryExtents() const { return _queryExtents; }
    void SetQueryExtents(glm::vec3 halfExtents);

    // The path from `start` to `end`. Both are placed on the mesh first. Invalid (no
    // corners) when the surface is empty or either point is off the mesh; Partial when
    // `end` cannot be reached from `start`, the path then ending at the reachable point
    // nearest to `end` (also when a very long search gives up early); otherwise Complete.
    NavPath CalculatePath(glm::vec3 start, glm::vec3 end) const;

    // The point of the mesh nearest to `point` within `maxDistance` (a straight-line
    // distance, world units), or nothing when there is none or the surface is empty.
    std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;

    /// @}
    /// @name Detour access
    /// For NavAgents and debug drawing. The pointers change at every Bake and Clear
    /// (null while empty); polygon references are only valid for the current Version().
    /// @{

    dtNavMesh* DetourMesh() const { return _mesh.get(); }
    dtNavMeshQuery* DetourQuery() const { return _query.get(); }
    // Passes every polygon of the surface.
    const dtQueryFilter& Filter() const { return *_filter; }

    // The polygon nearest to `point` within `halfExtents`, and the nearest point on it in
    // `nearest`; 0 (and `nearest` untouched) when there is none or the surface is empty.
    dtPolyRef FindNearestPoly(glm::vec3 point, glm::vec3 halfExtents, glm::vec3& nearest) const;
    // The polygons from `startRef` (holding `start`) toward `endRef` (holding `end`), into
    // `polys`, and where the walk ends in `reachedEnd` (`end`, or the point of the last
    // polygon nearest to it). Returns Complete, Partial, or Invalid for null references
    // or a failed search.
    NavPathStatus FindCorridor(dtPolyRef startRef, glm::vec3 start, dtPolyRef endRef, glm::vec3 end,
                               std::vector<dtPolyRef>& polys, glm::vec3& reachedEnd) const;
    // The corners of the shortest way from `start` to `end` through the polygons
    // `polys[0..count)`, into `corners` (replaced), the first corner being `start`.
    // `start` must lie in the first polygon and `end` in the last.
    void StraightPath(glm::vec3 start, glm::vec3 end, const dtPolyRef* polys, int count,
                      std::vector<glm::vec3>& corners) const;

    // Limits of one search: polygons on one path, corners on one straight path.
    static constexpr int kMaxPathPolys = 2048;
    static constexpr int kMaxCorners = 512;

    /// @}

private:
    struct DetourDeleter {
        void operator()(dtNavMesh* mesh) const;
        void operator()(dtNavMeshQuery* query) const;
    };

    static NavBakeStatus Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                               std::vector<unsigned char>& data);

    // The searches themselves, without the memory of the last one.
    NavPathStatus SearchCorridor(dtPolyRef startRef, glm::vec3 start, dtPolyRef endRef, glm::vec3 end,
                                 std::vector<dtPolyRef>& polys, glm::vec3& reachedEnd) const;
    void SearchStraightPath(glm::vec3 start, glm::vec3 end, const dtPolyRef* polys, int count,
                            std::vector<glm::vec3>& corners) const;

    // The last corridor and straight-path searches, inputs (bit for bit) and answers; valid
    // for the mesh version they were made on.
    struct CorridorSearch {
        std::uint32_t version = ~0u;
        dtPolyRef startRef = 0;
        dtPolyRef endRef = 0;
        glm::vec3 start{0.0f};
        glm::vec3 end{0.0f};
        std::vector<dtPolyRef> polys;
        glm::vec3 reachedEnd{0.0f};
        NavPathStatus status = NavPathStatus::Invalid;
    };
    struct NearestSearch {
        std::uint32_t version = ~0u;
        glm::vec3 point{0.0f};
        glm::vec3 halfExtents{0.0f};
        dtPolyRef ref = 0;
        glm::vec3 nearest{0.0f};
    };
    struct StraightSearch {
        std::uint32_t version = ~0u;
        glm::vec3 start{0.0f};
        glm::vec3 end{0.0f};
        std::vector<dtPolyRef> polys;
        std::vector<glm::vec3> corners;
    };

    std::unique_ptr<dtNavMesh, DetourDeleter> _mesh;
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> _query;
    std::unique_ptr<dtQueryFilter> _filter;
    NavBuildSettings _settings;
    glm::vec3 _queryExtents{2.0f, 2.0f, 2.0f};
    std::uint32_t _version = 0;
    // Room for one search's polygons and corners, kept between searches: a path is asked
    // for by every moving creature every frame, and clearing fresh buffers cost more than
    // the search.
    mutable std::unique_ptr<dtPolyRef[]> _pathRoom;
    mutable std::unique_ptr<float[]> _cornerRoom;
    mutable CorridorSearch _lastCorridor;
    mutable StraightSearch _lastStraight;
    mutable std::array<NearestSearch, 2> _lastNearest{};
    mutable std::size_t _nextNearest = 0;
};

} // namespace Fenwold
