#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Camera;

// On a camera's node: when it starts, takes that camera into `cam` and switches it to also
// render the scene's depth into a texture, so that materials can sample scene depth. A
// node without a camera is left alone.
class DepthTexture : public ComponentOf<DepthTexture> {
public:
    Ref<Camera> cam;

    void Start() override;
};

} // namespace Fenwold
