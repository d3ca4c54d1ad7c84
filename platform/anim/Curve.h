#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <vector>

namespace Fenwold {

template <class T> struct Keyframe {
    float time = 0.0f;
    T value{};
};

// Straight-line blend of two keys; rotations take the shortest arc.
inline float BlendKeys(float a, float b, float f) {
    return a + (b - a) * f;
}
inline glm::vec3 BlendKeys(const glm::vec3& a, const glm::vec3& b, float f) {
    return glm::mix(a, b, f);
}
inline glm::vec4 BlendKeys(const glm::vec4& a, const glm::vec4& b, float f) {
    return glm::mix(a, b, f);
}
inline glm::quat BlendKeys(const glm::quat& a, const glm::quat& b, float f) {
    return glm::slerp(a, b, f);
}

// A curve sampled from keyframes: values of T over time, blended linearly between keys.
//
//   AnimationCurve fade{{{0.0f, 1.0f}, {1.0f, 0.0f}}};
//   float cutoff = fade.Evaluate(0.25f);   // 0.75
//
// Keys must be in increasing time order (the content loader checks it). Before the first
// key the curve holds the first value, after the last key the last value; an empty curve
// evaluates to T{} (0, the zero vector, or for quaternions the all-zero value: test empty()).
template <class T> class Curve {
public:
    Curve() = default;
    Curve(std::vector<Keyframe<T>> keyframes) : keys(std::move(keyframes)) {}

    std::vector<Keyframe<T>> keys;

    bool empty() const { return keys.empty(); }
    // Time of the last key, 0 for an empty curve.
    float duration() const { return keys.empty() ? 0.0f : keys.back().time; }
    // Whether the keys are in non-decreasing time order.
    bool IsOrdered() const {
        return std::is_sorted(keys.begin(), keys.end(),
                              [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
    }

    T Evaluate(float time) const {
        if (keys.empty()) {
            return T{};
        }
        if (time <= keys.front().time) {
            return keys.front().value;
        }
        if (time >= keys.back().time) {
            return keys.back().value;
        }
        auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe<T>& k) { return t < k.time; });
        auto previous = next - 1;
        const float span = next->time - previous->time;
        const float f = span > 0.0f ? (time - previous->time) / span : 1.0f;
        return BlendKeys(previous->value, next->value, f);
    }
};

// An authored float curve (fade-ins, dissolves, coin flights).
using AnimationCurve = Curve<float>;

} // namespace Fenwold
