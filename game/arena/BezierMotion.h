#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Fenwold {

// The stepping used by the road follower and the cortege's gun, in single precision.
class BezierMotion {
public:
    // `current` moved straight toward `target` by at most `maxDistance` world units; never
    // past the target (the target itself once within reach).
    static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
        const glm::vec3 delta = target - current;
        const float distance = glm::length(delta);
        if (distance <= maxDistance || distance == 0.0f) {
            return target;
        }
        return current + delta / distance * maxDistance;
    }

    // Normalised linear interpolation from `a` toward `b` by `t` (clamped to 0..1), along
    // the shorter arc: the components are blended straight, then normalised.
    static glm::quat Nlerp(const glm::quat& a, glm::quat b, float t) {
        t = glm::clamp(t, 0.0f, 1.0f);
        if (glm::dot(a, b) < 0.0f) {
            b = -b;
        }
        const glm::quat blend(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                              a.z + (b.z - a.z) * t);
        return glm::normalize(blend);
    }
};

} // namespace Fenwold
