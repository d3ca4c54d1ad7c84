#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Fenwold {

// Where baked navigation tiles outlive the process (a file beside the save): NavMeshCache
// reads it once, at its first bake, and writes it whenever it baked something new. Both
// calls may fail without a word: a store that cannot be read or written only means baking
// again.
class NavTileStore {
public:
    virtual ~NavTileStore() = default;
    // What the last Write left, or nothing.
    virtual std::optional<std::string> Read() = 0;
    virtual void Write(std::string_view bytes) = 0;
};

} // namespace Fenwold
