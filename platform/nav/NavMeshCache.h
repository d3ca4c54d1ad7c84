#pragma once

#include "platform/nav/NavBakedTile.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Fenwold {

// Baked navigation tiles kept for reuse, keyed by everything a bake reads: the geometry's
// vertices, triangles and obstacles, bit for bit, and the settings. A stage rebuilt from
// the same content gives the same geometry, so a scene reload or a replayed stage loads
// its surface from here instead of baking it again. Failed bakes are kept too.
//
//     NavMeshCache cache;                     // owned by whoever outlives the scenes
//     surface.Load(*cache.Bake(geometry, settings));
//
// At most `capacity` tiles are kept; past it the one used longest ago goes. Main thread
// only.
class NavMeshCache {
public:
    static constexpr std::size_t DefaultCapacity = 16;

    explicit NavMeshCache(std::size_t capacity = DefaultCapacity) : _capacity(capacity ? capacity : 1) {}

    // The tile of `geometry` baked with `settings`: kept from an earlier call with the same
    // inputs, or baked now (NavMesh::BakeTile) and kept.
    std::shared_ptr<const NavBakedTile> Bake(const NavGeometry& geometry, const NavBuildSettings& settings);

    // Tiles kept, bakes run and calls answered from the cache, since the start or Clear.
    std::size_t Size() const { return _entries.size(); }
    std::uint64_t Bakes() const { return _bakes; }
    std::uint64_t Hits() const { return _hits; }
    void Clear();

private:
    struct Entry {
        std::uint64_t hash = 0;
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
        std::vector<NavObstacle> obstacles;
        NavBuildSettings settings;
        std::shared_ptr<const NavBakedTile> tile;
        std::uint64_t lastUse = 0;
    };

    static std::uint64_t Hash(const NavGeometry& geometry, const NavBuildSettings& settings);
    static bool Same(const Entry& entry, const NavGeometry& geometry, const NavBuildSettings& settings);

    std::size_t _capacity;
    std::vector<Entry> _entries;
    std::uint64_t _uses = 0;
    std::uint64_t _bakes = 0;
    std::uint64_t _hits = 0;
};

} // namespace Fenwold
