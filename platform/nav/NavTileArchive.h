#pragma once

#include "platform/nav/NavBakedTile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Fenwold {

// The bytes of a NavTileStore: baked tiles, each under the two hashes of the inputs it was
// baked from (NavMeshCache's key). Decoding checks the file's mark and format, Detour's
// tile format, every length and a checksum of every tile, and takes nothing from a file
// that fails any of them: a torn, foreign or older file is baked again, never loaded.
class NavTileArchive {
public:
    struct Record {
        std::uint64_t hash = 0;
        std::uint64_t check = 0;
        std::shared_ptr<const NavBakedTile> tile;
    };

    static std::string Encode(const std::vector<Record>& records);
    // The records of `bytes`, or nothing when it is not a whole archive of this format.
    static std::optional<std::vector<Record>> Decode(const std::string& bytes);
};

} // namespace Fenwold
