#pragma once

#include "platform/anim/BlendShapes.h"
#include "platform/render/Renderer.h"

namespace Fenwold {

// A renderer of a skinned mesh (a creature's body): a Renderer with the mesh's blend
// shapes. A front end draws it posed by the Animator of its skin.
//
//   skinned.SetBlendShapeWeight(0, 24.0f);   // the first shape, 0..100
class SkinnedMeshRenderer : public ComponentOf<SkinnedMeshRenderer, Renderer> {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(std::string mesh, std::vector<std::shared_ptr<Material>> materials,
                        std::vector<std::string> blendShapeNames = {})
        : ComponentOf(std::move(mesh), std::move(materials)), _blendShapes(std::move(blendShapeNames)) {}

    BlendShapes& blendShapes() { return _blendShapes; }
    const BlendShapes& blendShapes() const { return _blendShapes; }
    // Shortcuts by index; see BlendShapes for out-of-range indices.
    float GetBlendShapeWeight(int index) const { return _blendShapes.GetWeight(index); }
    bool SetBlendShapeWeight(int index, float weight) { return _blendShapes.SetWeight(index, weight); }

private:
    BlendShapes _blendShapes;
};

} // namespace Fenwold
