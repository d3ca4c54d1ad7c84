/*
 * Answers requests for baked tiles from a small list in memory and bakes only on a miss. Bake and
 * Prepare both hash the inputs with KeyOf and look them up with Find, which first takes in the
 * store. On a miss Keep adds an entry holding a shared future, so a finished tile and one still
 * baking on its thread are handled alike. Find advances the use counter that Keep stamps on the
 * new entry, so Keep must follow a Find that missed.
 */
#include "platform/nav/NavMeshCache.h"

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavTileArchive.h"

#include <algorithm>
#include <chrono>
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
    // The count goes in ahead of the items so that bytes can't move from one list to the next
    // unnoticed: three indices take the same 12 bytes as one vertex, but the counts differ.
    template <class T> void AddAll(const std::vector<T>& items) {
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

// A second hash of the same bytes, of another kind than FNV (a multiply-rotate over 64-bit
// words), so that two inputs that collide in one are not likely to collide in the other.
class Mix {
public:
    void Add(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (; size >= 8; size -= 8, p += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, 8);
            Word(word);
        }
        // The last 0 to 7 bytes, zero-filled, are mixed with their number shifted into the top
        // byte: 12 bytes give one whole word, then a tail of 4 bytes marked 4. A multiple of 8
        // still adds a tail word of 0.
        std::uint64_t tail = 0;
        std::memcpy(&tail, p, size);
        Word(tail ^ (std::uint64_t(size) << 56));
    }
    template <class T> void AddAll(const std::vector<T>& items) {
        const std::uint64_t count = items.size();
        Word(count);
        if (count) {
            Add(items.data(), items.size() * sizeof(T));
        }
    }
    std::uint64_t Value() const {
        std::uint64_t v = _value ^ (_value >> 33);
        v *= 0xff51afd7ed558ccdull;
        return v ^ (v >> 33);
    }

private:
    void Word(std::uint64_t word) {
        _value ^= word * 0x9e3779b97f4a7c15ull;
        _value = ((_value << 27) | (_value >> 37)) * 0xc2b2ae3d27d4eb4full + 0x165667b19e3779f9ull;
    }
    std::uint64_t _value = 0x27d4eb2f165667c5ull;
};

// Compares bits, as the hashes do. The empty check keeps memcmp from being given the null pointer
// an empty vector may return.
template <class T> bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// A field added to the settings must be added to the key below too.
static_assert(sizeof(NavBuildSettings) == 8 * sizeof(float) + sizeof(NavPartition),
              "NavBuildSettings changed: hash and compare every field of it in NavMeshCache");

// The settings field by field (the struct may have padding).
template <class Hasher> void AddSettings(Hasher& fnv, const NavBuildSettings& s) {
    const float values[] = {s.cellSize, s.cellHeight, s.agentRadius,   s.agentHeight,
                            s.maxClimb, s.maxSlope,   s.minRegionArea, s.mergeRegionArea};
    fnv.Add(values, sizeof(values));
    const int partition = static_cast<int>(s.partition);
    fnv.Add(&partition, sizeof(partition));
}

bool SameSettings(const NavBuildSettings& a, const NavBuildSettings& b) {
    // Bitwise, to agree with the hash: a NaN equals itself here, where == would make such settings
    // miss every time.
    const auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof(float)) == 0; };
    return same(a.cellSize, b.cellSize) && same(a.cellHeight, b.cellHeight) &&
           same(a.agentRadius, b.agentRadius) && same(a.agentHeight, b.agentHeight) &&
           same(a.maxClimb, b.maxClimb) && same(a.maxSlope, b.maxSlope) &&
           same(a.minRegionArea, b.minRegionArea) && same(a.mergeRegionArea, b.mergeRegionArea) &&
           a.partition == b.partition;
}

} // namespace

NavMeshCache::Key NavMeshCache::KeyOf(const NavGeometry& geometry, const NavBuildSettings& settings) {
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float) && sizeof(NavObstacle) == 8 * sizeof(glm::vec3),
                  "geometry is hashed as packed floats");
    Fnv fnv;
    Mix mix;
    const auto add = [&](auto& hasher) {
        hasher.AddAll(geometry.Vertices());
        hasher.AddAll(geometry.Indices());
        hasher.AddAll(geometry.Obstacles());
        AddSettings(hasher, settings);
    };
    add(fnv);
    add(mix);
    return Key{fnv.Value(), mix.Value()};
}

bool NavMeshCache::Same(const Entry& entry, const NavGeometry& geometry, const NavBuildSettings& settings) {
    return SameBytes(entry.vertices, geometry.Vertices()) && SameBytes(entry.indices, geometry.Indices()) &&
           SameBytes(entry.obstacles, geometry.Obstacles()) && SameSettings(entry.settings, settings);
}

// The pointer goes into _entries, so it holds only until an entry is added or removed. The use
// counter advances on a miss too, which makes the entry that Keep adds next the newest.
NavMeshCache::Entry* NavMeshCache::Find(const Key& key, const NavGeometry& geometry,
                                        const NavBuildSettings& settings) {
    ReadStore();
    ++_uses;
    for (Entry& entry : _entries) {
        // An entry from the store has no geometry to compare, so its two hashes decide alone; one
        // baked here must also match byte for byte.
        if (entry.hash == key.hash && entry.check == key.check &&
            (entry.fromStore || Same(entry, geometry, settings))) {
            entry.lastUse = _uses;
            return &entry;
        }
    }
    return nullptr;
}

NavMeshCache::Entry& NavMeshCache::Keep(const Key& key, const NavGeometry& geometry,
                                        const NavBuildSettings& settings,
                                        std::shared_future<std::shared_ptr<const NavBakedTile>> tile) {
    ++_bakes;
    // Drops the smallest lastUse, the earliest in the list on a tie: with a capacity of 16 and 16
    // kept, one goes and the new one makes 16 again. If that entry holds the last future of a bake
    // still running, the erase waits for its thread, as futures from std::async do.
    if (_entries.size() >= _capacity) {
        _entries.erase(std::min_element(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
            return a.lastUse < b.lastUse;
        }));
    }
    return _entries.emplace_back(Entry{key.hash, key.check, false, false, geometry.Vertices(),
                                       geometry.Indices(), geometry.Obstacles(), settings, std::move(tile),
                                       _uses});
}

std::shared_ptr<const NavBakedTile> NavMeshCache::Bake(const NavGeometry& geometry,
                                                       const NavBuildSettings& settings) {
    const Key key = KeyOf(geometry, settings);
    if (Entry* entry = Find(key, geometry, settings)) {
        ++_hits;
        // Waits here if Prepare's thread is still at work.
        std::shared_ptr<const NavBakedTile> tile = entry->tile.get();
        if (!entry->stored) {
            // A prepared bake, now done: kept for the next process too.
            WriteStore();
        }
        return tile;
    }
    // Baked on the calling thread, then wrapped in a future that is already ready, so entries from
    // Bake and from Prepare have one form.
    std::promise<std::shared_ptr<const NavBakedTile>> baked;
    baked.set_value(std::make_shared<const NavBakedTile>(NavMesh::BakeTile(geometry, settings)));
    std::shared_ptr<const NavBakedTile> tile =
        Keep(key, geometry, settings, baked.get_future().share()).tile.get();
    WriteStore();
    return tile;
}

void NavMeshCache::Prepare(const NavGeometry& geometry, const NavBuildSettings& settings) {
    const Key key = KeyOf(geometry, settings);
    if (Find(key, geometry, settings)) {
        return;
    }
    // The bake reads only its own copy of the inputs, and Recast keeps no state between
    // calls: it runs alone on its thread.
    std::shared_future<std::shared_ptr<const NavBakedTile>> tile;
    try {
        // The async policy is named because a deferred task would never report ready to
        // WriteStore's zero wait.
        tile = std::async(std::launch::async, [geometry, settings] {
                   return std::make_shared<const NavBakedTile>(NavMesh::BakeTile(geometry, settings));
               }).share();
    } catch (const std::system_error&) {
        // No thread to be had: the surface bakes when it is asked for, as without Prepare.
        return;
    }
    Keep(key, geometry, settings, std::move(tile));
}

// Dropping the entries waits for bakes still running. The store stays set and is read again at the
// next lookup.
void NavMeshCache::Clear() {
    _entries.clear();
    _uses = 0;
    _bakes = 0;
    _hits = 0;
    _storeRead = false;
}

void NavMeshCache::SetStore(NavTileStore* store) {
    _store = store;
    _storeRead = false;
}

void NavMeshCache::ReadStore() {
    if (_storeRead || !_store) {
        return;
    }
    // Set before reading, so a store that is empty or can't be decoded is tried once, not at every
    // lookup.
    _storeRead = true;
    const std::optional<std::string> bytes = _store->Read();
    if (!bytes) {
        return;
    }
    const std::optional<std::vector<NavTileArchive::Record>> records = NavTileArchive::Decode(*bytes);
    if (!records) {
        return;
    }
    for (const NavTileArchive::Record& record : *records) {
        // Stored tiles fill free places only and push nothing out: with 14 of 16 places taken, the
        // first two new records come in.
        if (_entries.size() >= _capacity) {
            break;
        }
        // A tile already kept wins, as it may hold the inputs for an exact comparison. Entries
        // added by this loop count too, so a key repeated in the archive is taken once.
        const bool kept = std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
            return e.hash == record.hash && e.check == record.check;
        });
        if (kept) {
            continue;
        }
        std::promise<std::shared_ptr<const NavBakedTile>> ready;
        ready.set_value(record.tile);
        Entry entry;
        entry.hash = record.hash;
        entry.check = record.check;
        entry.fromStore = true;
        entry.stored = true;
        entry.settings = record.tile->settings;
        entry.tile = ready.get_future().share();
        // Find calls this before advancing the counter, so stored tiles rank as older than the
        // request being served.
        entry.lastUse = _uses;
        _entries.push_back(std::move(entry));
    }
}

// Rewrites the whole store from the entries kept now, rather than adding to it.
void NavMeshCache::WriteStore() {
    if (!_store) {
        return;
    }
    std::vector<NavTileArchive::Record> records;
    for (Entry& entry : _entries) {
        // A bake still running on its thread is written once it is asked for.
        if (entry.tile.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            records.push_back({entry.hash, entry.check, entry.tile.get()});
            entry.stored = true;
        }
    }
    _store->Write(NavTileArchive::Encode(records));
}

} // namespace Fenwold
