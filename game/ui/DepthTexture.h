#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

// On a camera's node: when it starts, it takes that camera and switches it to also render
// a scene depth texture, so that materials can sample scene depth. The runtime has no
// camera component yet (it comes with the cameras of the road work), so for now there is
// nothing to switch and it does nothing; the camera's depth mode is to be set here then.
class DepthTexture : public ComponentOf<DepthTexture> {};

} // namespace Fenwold
