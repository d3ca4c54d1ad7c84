/*
 * Maps layer names to bit positions in a mask, using a fixed table where an empty string marks a
 * free slot. Add, Find and Count all rely on that marker.
 */
#include "platform/physics/Layers.h"

namespace Fenwold {

Layers& Layers::Global() {
    static Layers layers;
    return layers;
}

std::optional<int> Layers::Add(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    // A name already present returns its existing index, so adding twice uses one slot.
    if (std::optional<int> found = Find(name)) {
        return found;
    }
    for (int i = 0; i < MaxLayers; ++i) {
        if (_names[i].empty()) {
            _names[i] = std::string(name);
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> Layers::Find(std::string_view name) const {
    // Without this check an empty name would match the first free slot.
    if (name.empty()) {
        return std::nullopt;
    }
    for (int i = 0; i < MaxLayers; ++i) {
        if (_names[i] == name) {
            return i;
        }
    }
    return std::nullopt;
}

std::string_view Layers::Name(int index) const {
    if (index < 0 || index >= MaxLayers) {
        return {};
    }
    return _names[index];
}

int Layers::Count() const {
    int count = 0;
    for (const std::string& name : _names) {
        count += name.empty() ? 0 : 1;
    }
    return count;
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        // Unknown names are skipped. Layers at 1 and 3 give 2 | 8 = 10.
        if (std::optional<int> index = Find(name)) {
            mask |= Bit(*index);
        }
    }
    return mask;
}

LayerMask Layers::Bit(int index) {
    // Out-of-range indices give an empty mask, since shifting by a negative or too large count is
    // undefined.
    if (index < 0 || index >= MaxLayers) {
        return 0;
    }
    return LayerMask{1} << index;
}

void Layers::Reset() {
    _names.fill(std::string());
    _names[DefaultLayer] = "Default";
}

} // namespace Fenwold
