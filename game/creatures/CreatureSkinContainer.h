#pragma once

#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Fenwold {

// On a skin model: its renderers, as authored. The appearance effects work on `mr`.
class CreatureSkinContainer : public ComponentOf<CreatureSkinContainer> {
public:
    // Authored.
    std::vector<Ref<SkinnedMeshRenderer>> mr;
    std::vector<Ref<Renderer>> meshRenderers;
};

} // namespace Fenwold
