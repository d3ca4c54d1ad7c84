#pragma once

#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace Fenwold {

// A random colouring of an enemy skin. When it starts it picks one of `_materials`
// uniformly (the process-wide Random) and puts it into material slots 1 and 2 of
// `_skinnedMeshRenderer`; slot 0 keeps its material. A body with fewer slots gets the
// slots it has past 0; with no renderer or no materials nothing changes.
class SelectRandomSkinEnemy : public ComponentOf<SelectRandomSkinEnemy> {
public:
    // Authored.
    Ref<SkinnedMeshRenderer> _skinnedMeshRenderer;
    std::vector<std::shared_ptr<Material>> _materials;

    void Start() override;
};

} // namespace Fenwold
