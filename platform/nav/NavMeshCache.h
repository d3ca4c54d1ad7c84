#pragma once

#include "platform/nav/NavBakedTile.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavTileStore.h"

#include <cstddef>
#include <cstdint>
#include <future>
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
// Prepare starts a bake on a thread of its own, for a surface wanted later: the Bake
// that asks for it then waits only for what is left of it. The result is the same bytes
// either way. At most `capacity` tiles are kept; past it the one used longest ago goes.
// Called from the main thread only; a cache that goes waits for its bakes in flight.
//
// With a store (SetStore), the tiles also outlive the process: the store's tiles are read
// at the first bake or prepare and answer as kept ones do, under the same key; a bake
// whose inputs match none of them runs as without a store, and the store is written anew
// with every tile kept once it is done. A missing, damaged or foreign store is a miss.
class NavMeshCache {
public:
    static constexpr std::size_t DefaultCapacity = 16;

    explicit NavMeshCache(std::size_t capacity = DefaultCapacity) : _capacity(capacity ? capacity : 1) {}

    // The tile of `geometry` baked with `settings`: kept from an earlier call with the same
    // inputs, or baked now (NavMesh::BakeTile) and kept.
    std::shared_ptr<const NavBakedTile> Bake(const NavGeometry& geometry, const NavBuildSettings& settings);
    // Starts baking `geometry` with `settings` in the background, unless it is kept or on
    // its way already.
    void Prepare(const NavGeometry& geometry, const NavBuildSettings& settings);

    // Tiles kept (or on their way), bakes started, and calls of Bake answered without
    // starting one, since the start or Clear.
    std::size_t Size() const { return _entries.size(); }
    std::uint64_t Bakes() const { return _bakes; }
    std::uint64_t Hits() const { return _hits; }
    void Clear();

    // Where tiles persist between processes (not owned; nullptr for none). It must outlive
    // the cache or be taken away first. Read at the next bake or prepare.
    void SetStore(NavTileStore* store);

private:
    struct Entry {
        std::uint64_t hash = 0;
        // A second, independent hash of the same inputs: with `hash`, the key of a tile
        // read from the store, which keeps no copy of the geometry.
        std::uint64_t check = 0;
        bool fromStore = false;
        // In the store as it was last written (or read).
        bool stored = false;
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
        std::vector<NavObstacle> obstacles;
        NavBuildSettings settings;
        // Ready once the bake is done; a prepared one until then.
        std::shared_future<std::shared_ptr<const NavBakedTile>> tile;
        std::uint64_t lastUse = 0;
    };

    struct Key {
        std::uint64_t hash = 0;
        std::uint64_t check = 0;
    };

    // The entry of these inputs, or nullptr.
    Entry* Find(const Key& key, const NavGeometry& geometry, const NavBuildSettings& settings);
    // Keeps a new entry, making room first.
    Entry& Keep(const Key& key, const NavGeometry& geometry, const NavBuildSettings& settings,
                std::shared_future<std::shared_ptr<const NavBakedTile>> tile);
    // Takes in the store's tiles, once per store.
    void ReadStore();
    // Writes every finished tile kept to the store.
    void WriteStore();

    static Key KeyOf(const NavGeometry& geometry, const NavBuildSettings& settings);
    static bool Same(const Entry& entry, const NavGeometry& geometry, const NavBuildSettings& settings);

    std::size_t _capacity;
    std::vector<Entry> _entries;
    std::uint64_t _uses = 0;
    std::uint64_t _bakes = 0;
    std::uint64_t _hits = 0;
    NavTileStore* _store = nullptr;
    bool _storeRead = false;
};

} // namespace Fenwold
