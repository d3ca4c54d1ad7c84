/*
 * Names and weights sit in parallel arrays of equal size, so one range check against the name
 * count guards both. A failed name lookup gives -1, which that same check turns into a zero read
 * or a refused write.
 */
#include "platform/anim/BlendShapes.h"

#include <algorithm>
#include <cmath>

namespace Fenwold {

// _names is declared before _weights, so it is already filled when its size is read here.
BlendShapes::BlendShapes(std::vector<std::string> names)
    : _names(std::move(names)), _weights(_names.size(), 0.0f) {}

const std::string& BlendShapes::GetName(int index) const {
    static const std::string none;
    return index >= 0 && index < count() ? _names[static_cast<std::size_t>(index)] : none;
}

int BlendShapes::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < _names.size(); ++i) {
        if (_names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

float BlendShapes::GetWeight(int index) const {
    return index >= 0 && index < count() ? _weights[static_cast<std::size_t>(index)] : 0.0f;
}

bool BlendShapes::SetWeight(int index, float weight) {
    if (index < 0 || index >= count()) {
        return false;
    }
    // NaN from a bad computation would stick: count it as 0.
    _weights[static_cast<std::size_t>(index)] = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 100.0f);
    return true;
}

} // namespace Fenwold
