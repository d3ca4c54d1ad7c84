#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// The blend shapes of a skinned mesh: named, each with a weight from 0 (no effect) to 100
// (fully applied), all 0 at first. Shapes are addressed by index (the mesh's order) or by
// name. An index or name the mesh does not have is a content matter, not a crash: setting
// it does nothing and returns false, reading it gives 0.
class BlendShapes {
public:
    BlendShapes() = default;
    explicit BlendShapes(std::vector<std::string> names);

    int count() const { return static_cast<int>(_names.size()); }
    // The shape's name, or "" for an index out of range.
    const std::string& GetName(int index) const;
    // The shape's index, or -1.
    int IndexOf(std::string_view name) const;

    float GetWeight(int index) const;
    float GetWeight(std::string_view name) const { return GetWeight(IndexOf(name)); }
    // Weights are clamped to 0..100.
    bool SetWeight(int index, float weight);
    bool SetWeight(std::string_view name, float weight) { return SetWeight(IndexOf(name), weight); }

private:
    std::vector<std::string> _names;
    std::vector<float> _weights;
};

} // namespace Fenwold
