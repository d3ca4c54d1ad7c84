#pragma once

#include "platform/nav/NavTileStore.h"

#include <string>

namespace Fenwold {

// Baked navigation tiles kept in a file of the data folder (Storage), beside the save, so
// that a start finds the stages it baked before instead of baking them again. A file that
// is missing, too large or unreadable reads as nothing; a write that fails says nothing and
// leaves the old file: the tiles are only ever a shortcut.
class NavCacheFile : public NavTileStore {
public:
    static constexpr const char* DefaultName = "navmesh.cache";
    // Far above the tiles of every stage; a larger file is not ours.
    static constexpr std::size_t ReadLimit = std::size_t(32) << 20;

    explicit NavCacheFile(std::string name = DefaultName) : _name(std::move(name)) {}

    std::optional<std::string> Read() override;
    void Write(std::string_view bytes) override;

private:
    std::string _name;
};

} // namespace Fenwold
