#pragma once

#include "platform/anim/Curve.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace Fenwold {

class Node;

// The dissolve that takes a dead creature's body away. Activate() is a timed sequence
// stepped on the fixed step (start it on this component):
//   1. every skinned renderer of the skin (the CreatureSkinContainer's `mr` on the first
//      child of `_visual`) gets `_dissolveMat` in every slot;
//   2. while `timer` < `spawnEffectTime` + `pause`: `timer` += the fixed-step length and
//      "_cutoff" of each renderer's own material copies = fadeIn(timer / spawnEffectTime,
//      clamped to [0, 1]), so it holds fadeIn(1) during the pause; then it waits for the
//      next fixed step;
//   3. the node carrying this component is destroyed.
// Without a material or a skin the cut-off steps are skipped, but the body is still
// removed at the same time.
class DissolveEffect : public ComponentOf<DissolveEffect> {
public:
    // Authored.
    AnimationCurve fadeIn;
    std::shared_ptr<Material> _dissolveMat;
    Ref<Node> _visual;
    float spawnEffectTime = 4.0f;
    float pause = 3.0f;

    float timer = 0.0f;

    Sequence Activate();

private:
    std::vector<Ref<Renderer>> _renderer;
    int shaderProperty = 0;
};

} // namespace Fenwold
