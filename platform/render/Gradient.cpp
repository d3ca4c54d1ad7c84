/*
 * Samples a gradient by finding the two keys around a time and mixing their colours by its
 * position between them.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace Fenwold {

glm::vec4 Gradient::Evaluate(float time) const {
    if (keys.empty()) {
        return glm::vec4(1.0f);
    }
    if (!(time > keys.front().time)) {
        // NaN lands here too: the first colour.
        return keys.front().color;
    }
    if (time >= keys.back().time) {
        return keys.back().color;
    }
    // The time now lies strictly between the first and last key, so `next` and `previous` both
    // exist.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto previous = next - 1;
    const float span = next->time - previous->time;
    const float f = span > 0.0f ? (time - previous->time) / span : 1.0f;
    return glm::mix(previous->color, next->color, f);
}

} // namespace Fenwold
