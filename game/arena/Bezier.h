#pragma once

#include <glm/vec3.hpp>

namespace Fenwold {

// Cubic Bézier curves in single precision. Both functions clamp t to 0..1 first, so
// t < 0 gives the start and t > 1 the end.
class Bezier {
public:
    // The point at t: u³·p0 + 3u²t·p1 + 3ut²·p2 + t³·p3 with u = 1 − t.
    static glm::vec3 GetPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                              const glm::vec3& p3, float t);
    // The tangent at t, not normalised: 3u²·(p1 − p0) + 6ut·(p2 − p1) + 3t²·(p3 − p2). Zero
    // where the control points coincide.
    static glm::vec3 GetFirstDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                        const glm::vec3& p3, float t);
};

} // namespace Fenwold
