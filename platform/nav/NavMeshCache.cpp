/*
 * Keeps baked navigation-mesh tiles in memory, so that inputs seen before need no new bake while
 * their entry lasts. Bake and Prepare both hash the inputs, look them up with Find and, on a miss,
 * store a shared future with Keep; Bake does the work on the calling thread, Prepare on another.
 * The hash only narrows the search, and a comparison of the full inputs decides. Find must run
 * before Keep, because it advances the use counter that stamps the new entry.
 */
#include "platform/nav/NavMeshCache.h"

#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace Fenwold {

namespace {

// FNV-1a over raw bytes: floats are compared as bits, so -0 and 0 (which bake alike but
// are different inputs) simply miss.
class Fnv {
public:
    void Add(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i) {
            _value = (_value ^ p[i]) * 1099511628211ull;
        }
    }
    template <class T> void AddAll(const std::vector<T>& items) {
        // The length goes in first, so that neighbouring arrays cannot blend: {1,2},{3} feeds
        // 2,1,2,1,3 while {1},{2,3} feeds 1,1,2,2,3.
        const std::size_t count = items.size();
        Add(&count, sizeof(count));
        if (count) {
            Add(items.data(), count * sizeof(T));
        }
    }
    std::uint64_t Value() const { return _value; }

private:
    std::uint64_t _value = 14695981039346656037ull;
};

template <class T> bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // The empty test keeps a null data() away from memcmp.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// A field added to the settings must be added to the key below too.
static_assert(sizeof(NavBuildSettings) == 8 * sizeof(float) + sizeof(NavPartition),
              "NavBuildSettings changed: hash and compare every field of it in NavMeshCache");

// The settings field by field (the struct may have padding).
void AddSettings(Fnv& fnv, const NavBuildSettings& s) {
    const float values[] = {s.cellSize, s.cellHeight, s.agentRadius,   s.agentHeight,
                            s.maxClimb, s.maxSlope,   s.minRegionArea, s.mergeRegionArea};
    fnv.Add(values, sizeof(values));
    const int partition = static_cast<int>(s.partition);
    fnv.Add(&partition, sizeof(partition));
}

// Compares bits, as the hash does: with == a NaN setting would never match its own entry.
bool SameSettings(const NavBuildSettings& a, const NavBuildSettings& b) {
    const auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof(float)) == 0; };
    return same(a.cellSize, b.cellSize) && same(a.cellHeight, b.cellHeight) &&
           same(a.agentRadius, b.agentRadius) && same(a.agentHeight, b.agentHeight) &&
           same(a.maxClimb, b.maxClimb) && same(a.maxSlope, b.maxSlope) &&
           same(a.minRegionArea, b.minRegionArea) && same(a.mergeRegionArea, b.mergeRegionArea) &&
           a.partition == b.partition;
}

} // namespace

std::uint64_t NavMeshCache::Hash(const NavGeometry& geometry, const NavBuildSettings& settings) {
    // Guards against padding, whose stray bytes could make equal inputs hash and compare as
    // different.
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float) && sizeof(NavObstacle) == 8 * sizeof(glm::vec3),
                  "geometry is hashed as packed floats");
    Fnv fnv;
    fnv.AddAll(geometry.Vertices());
    fnv.AddAll(geometry.Indices());
    fnv.AddAll(geometry.Obstacles());
    AddSettings(fnv, settings);
    return fnv.Value();
}

bool NavMeshCache::Same(const Entry& entry, const NavGeometry& geometry, const NavBuildSettings& settings) {
    return SameBytes(entry.vertices, geometry.Vertices()) && SameBytes(entry.indices, geometry.Indices()) &&
           SameBytes(entry.obstacles, geometry.Obstacles()) && SameSettings(entry.settings, settings);
}

NavMeshCache::Entry* NavMeshCache::Find(std::uint64_t hash, const NavGeometry& geometry,
                                        const NavBuildSettings& settings) {
    // Counted on a miss too, so that the entry Keep adds next is newer than all the others.
    ++_uses;
    for (Entry& entry : _entries) {
        if (entry.hash == hash && Same(entry, geometry, settings)) {
            entry.lastUse = _uses;
            return &entry;
        }
    }
    return nullptr;
}

NavMeshCache::Entry& NavMeshCache::Keep(std::uint64_t hash, const NavGeometry& geometry,
                                        const NavBuildSettings& settings,
                                        std::shared_future<std::shared_ptr<const NavBakedTile>> tile) {
    ++_bakes;
    // A full cache drops its least recently used entry: with room for two and last uses 3 and 5, a
    // miss makes the count 6, the entry with 3 goes and the new one gets 6.
    if (_entries.size() >= _capacity) {
        _entries.erase(std::min_element(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
            return a.lastUse < b.lastUse;
        }));
    }
    return _entries.emplace_back(Entry{hash, geometry.Vertices(), geometry.Indices(), geometry.Obstacles(),
                                       settings, std::move(tile), _uses});
}

std::shared_ptr<const NavBakedTile> NavMeshCache::Bake(const NavGeometry& geometry,
                                                       const NavBuildSettings& settings) {
    const std::uint64_t hash = Hash(geometry, settings);
    if (Entry* entry = Find(hash, geometry, settings)) {
        ++_hits;
        // Waits here while a Prepare of the same inputs is still baking; an exception from that
        // bake comes out of get().
        return entry->tile.get();
    }
    std::promise<std::shared_ptr<const NavBakedTile>> baked;
    // A tile with a failed status is kept like any other, so the same inputs are not tried again
    // while it lasts. An exception leaves before Keep and stores nothing.
    baked.set_value(std::make_shared<const NavBakedTile>(NavMesh::BakeTile(geometry, settings)));
    return Keep(hash, geometry, settings, baked.get_future().share()).tile.get();
}

void NavMeshCache::Prepare(const NavGeometry& geometry, const NavBuildSettings& settings) {
    const std::uint64_t hash = Hash(geometry, settings);
    if (Find(hash, geometry, settings)) {
        return;
    }
    // The bake reads only its own copy of the inputs, and Recast keeps no state between
    // calls: it runs alone on its thread.
    std::shared_future<std::shared_ptr<const NavBakedTile>> tile;
    try {
        // The default launch policy could put the bake off until the first get(), on the thread
        // that asks.
        tile = std::async(std::launch::async, [geometry, settings] {
                   return std::make_shared<const NavBakedTile>(NavMesh::BakeTile(geometry, settings));
               }).share();
    } catch (const std::system_error&) {
        // No thread to be had: the surface bakes when it is asked for, as without Prepare.
        return;
    }
    Keep(hash, geometry, settings, std::move(tile));
}

void NavMeshCache::Clear() {
    // Blocks until running bakes end when these are their last futures, as std::async futures do
    // on destruction. Tiles already handed out live on through their shared_ptr.
    _entries.clear();
    _uses = 0;
    _bakes = 0;
    _hits = 0;
}

} // namespace Fenwold
