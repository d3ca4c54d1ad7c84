#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Fenwold {

// A set of layers, one bit per layer index.
using LayerMask = std::uint32_t;

inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;

// Named layers: up to 32 names, each with a fixed index. "Default" is index 0 and always
// present. Colliders carry the index; queries take a mask built from names.
//
//     int grid = Layers::Global().Add("Grid").value();   // when content names a layer
//     LayerMask mask = Layers::Global().Mask({"Grid"});  // when pointing at cells
//     world.Raycast(origin, direction, 100.0f, mask);
class Layers {
public:
    static constexpr int MaxLayers = 32;
    static constexpr int DefaultLayer = 0;

    Layers() { Reset(); }

    // The process-wide table that scene content and game code share.
    static Layers& Global();

    // Index of `name`, adding it at the lowest free index when new.
    // Returns nothing when the name is empty or all 32 indices are taken.
    std::optional<int> Add(std::string_view name);
    // Index of `name`, or nothing when no layer has that name.
    std::optional<int> Find(std::string_view name) const;
    // Name at `index`; empty for an unnamed or out-of-range index.
    std::string_view Name(int index) const;
    // Number of named layers (at least 1, "Default").
    int Count() const;

    // Mask of the named layers. A name no layer has adds no bit (like pointing at a layer
    // nothing was put on yet), so a mask of unknown names is 0 and hits nothing.
    LayerMask Mask(std::initializer_list<std::string_view> names) const;
    // Bit of one layer index, 0 for an index outside 0..31.
    static LayerMask Bit(int index);

    // Back to "Default" alone.
    void Reset();

private:
    std::array<std::string, MaxLayers> _names;
};

} // namespace Fenwold
