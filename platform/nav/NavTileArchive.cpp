/*
 * Turns baked tiles into one string of bytes and back. Encode writes a header (mark, format,
 * Detour version, count) and then the records; Decode reads the same fields in the same order, so
 * a change to one must be made in the other and Format raised. Values are copied as they lie in
 * memory, in the machine's own byte order. Decode returns nothing at the first field that doesn't
 * fit, dropping the records already read.
 */
#include "platform/nav/NavTileArchive.h"

#include <recastnavigation/DetourNavMesh.h>

#include <cstring>
#include <string_view>
#include <type_traits>

namespace Fenwold {

namespace {

constexpr char Mark[8] = {'F', 'W', 'N', 'A', 'V', 'T', 'I', 'L'};
// Raised whenever the layout below or the bake's inputs change meaning.
constexpr std::uint32_t Format = 1;
// Far above any stage: a length past it is a damaged file, not a tile.
constexpr std::uint32_t MaxBytes = 1u << 28;

// FNV-1a over the tile's data; empty data gives the starting value.
std::uint64_t Checksum(const std::vector<unsigned char>& data) {
    std::uint64_t value = 14695981039346656037ull;
    for (unsigned char byte : data) {
        value = (value ^ byte) * 1099511628211ull;
    }
    return value;
}

class Writer {
public:
    template <class T> void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        _bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
    }
    // The size must fit in 32 bits, and stay within MaxBytes for GetView to take it back.
    void PutBytes(const void* data, std::size_t size) {
        Put(static_cast<std::uint32_t>(size));
        _bytes.append(static_cast<const char*>(data), size);
    }
    std::string Take() { return std::move(_bytes); }

private:
    std::string _bytes;
};

// Keeps a reference to the string and hands out views into it, so the string must outlive both.
// _at never passes the end, so the size left can't wrap below zero.
class Reader {
public:
    explicit Reader(const std::string& bytes) : _bytes(bytes) {}

    template <class T> bool Get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (_bytes.size() - _at < sizeof(T)) {
            return false;
        }
        std::memcpy(&value, _bytes.data() + _at, sizeof(T));
        _at += sizeof(T);
        return true;
    }
    // A length-prefixed run of bytes.
    bool GetView(std::string_view& view) {
        std::uint32_t size = 0;
        if (!Get(size) || size > MaxBytes || _bytes.size() - _at < size) {
            return false;
        }
        view = std::string_view(_bytes.data() + _at, size);
        _at += size;
        return true;
    }
    bool AtEnd() const { return _at == _bytes.size(); }

private:
    const std::string& _bytes;
    std::size_t _at = 0;
};

} // namespace

// Each record needs a tile. With no records the result is the 20-byte header; each record adds 69
// bytes plus its message and data.
std::string NavTileArchive::Encode(const std::vector<Record>& records) {
    Writer out;
    out.Put(Mark);
    out.Put(Format);
    out.Put(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
    out.Put(static_cast<std::uint32_t>(records.size()));
    for (const Record& record : records) {
        const NavBakedTile& tile = *record.tile;
        out.Put(record.hash);
        out.Put(record.check);
        const NavBuildSettings& s = tile.settings;
        const float values[] = {s.cellSize, s.cellHeight, s.agentRadius,   s.agentHeight,
                                s.maxClimb, s.maxSlope,   s.minRegionArea, s.mergeRegionArea};
        out.Put(values);
        out.Put(static_cast<std::int32_t>(s.partition));
        out.Put(static_cast<std::uint8_t>(tile.status.ok ? 1 : 0));
        out.PutBytes(tile.status.message.data(), tile.status.message.size());
        out.PutBytes(tile.data.data(), tile.data.size());
        out.Put(Checksum(tile.data));
    }
    return out.Take();
}

std::optional<std::vector<NavTileArchive::Record>> NavTileArchive::Decode(const std::string& bytes) {
    Reader in(bytes);
    char mark[sizeof(Mark)] = {};
    std::uint32_t format = 0;
    std::uint32_t detour = 0;
    std::uint32_t count = 0;
    if (!in.Get(mark) || std::memcmp(mark, Mark, sizeof(Mark)) != 0 || !in.Get(format) || format != Format ||
        !in.Get(detour) || detour != static_cast<std::uint32_t>(DT_NAVMESH_VERSION) || !in.Get(count)) {
        return std::nullopt;
    }
    std::vector<Record> records;
    // The count reserves no memory: one that is too large fails at the first read past the end.
    for (std::uint32_t i = 0; i < count; ++i) {
        Record record;
        auto tile = std::make_shared<NavBakedTile>();
        float values[8] = {};
        std::int32_t partition = 0;
        std::uint8_t ok = 0;
        std::string_view message;
        std::string_view data;
        std::uint64_t checksum = 0;
        // The partition is checked as a number before it becomes an enum value, and the flag must
        // be 0 or 1.
        if (!in.Get(record.hash) || !in.Get(record.check) || !in.Get(values) || !in.Get(partition) ||
            (partition != static_cast<std::int32_t>(NavPartition::Watershed) &&
             partition != static_cast<std::int32_t>(NavPartition::Monotone)) ||
            !in.Get(ok) || ok > 1 || !in.GetView(message) || !in.GetView(data) || !in.Get(checksum)) {
            return std::nullopt;
        }
        NavBuildSettings& s = tile->settings;
        // The partition sits seventh in the struct, while the archive keeps the eight floats
        // together and writes it after them.
        s = {values[0],
             values[1],
             values[2],
             values[3],
             values[4],
             values[5],
             static_cast<NavPartition>(partition),
             values[6],
             values[7]};
        tile->status = ok ? NavBakeStatus::Success() : NavBakeStatus::Failure(std::string(message));
        tile->data.assign(data.begin(), data.end());
        // A tile Detour would load must hold what was baked, byte for byte.
        if (Checksum(tile->data) != checksum || (ok && tile->data.empty()) || (!ok && !tile->data.empty())) {
            return std::nullopt;
        }
        record.tile = std::move(tile);
        records.push_back(std::move(record));
    }
    // Bytes left over mean the count and the content disagree.
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    return records;
}

} // namespace Fenwold
