#pragma once

#include "platform/scene/Component.h"

#include <glm/glm.hpp>

namespace Fenwold {

// The look of the sky and the light of a scene, while its node is live: a front end clears
// to `sky` and lights every model by a sun shining along `lightDirection` in `lightColor`,
// over an even `ambient` light, and fades what lies farther than `hazeStart` from the camera
// into the sky, wholly at `hazeEnd` (no haze while hazeEnd is not past hazeStart). With none
// live, the front end keeps its own defaults (these values); with several, the first it
// meets.
class SceneLighting : public ComponentOf<SceneLighting> {
public:
    glm::vec4 sky{0.55f, 0.72f, 0.88f, 1.0f};
    glm::vec3 lightDirection{-0.4f, -1.0f, 0.35f};
    glm::vec3 lightColor{1.0f};
    glm::vec3 ambient{1.0f};
    float hazeStart = 0.0f;
    float hazeEnd = 0.0f;
};

} // namespace Fenwold
