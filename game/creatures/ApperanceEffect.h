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

// The fade-in of a creature's skin when it comes into play. Activate() is a timed
// sequence stepped on the fixed step (start it on this component):
//   1. every skinned renderer of the skin (the CreatureSkinContainer's `mr` on the first
//      child of `_visual`) remembers its materials and gets `_apperanceMat` in every slot;
//   2. while `timer` < `spawnEffectTime`: `timer` += the fixed-step length, and "_cutoff"
//      of each renderer's own material copies = fadeIn(timer / spawnEffectTime, clamped
//      to [0, 1]); then it waits for the next fixed step (the first value is set at once);
//   3. every renderer gets its remembered materials back.
// `timer` is never reset: a second activation puts the material on and takes it off again
// in its first step. Without a material or a skin container it does nothing. Renderers
// destroyed meanwhile (a new skin) are skipped.
class ApperanceEffect : public ComponentOf<ApperanceEffect> {
public:
    // Authored.
    AnimationCurve fadeIn;
    std::shared_ptr<Material> _apperanceMat;
    Ref<Node> _visual;
    float spawnEffectTime = 2.0f;

    // Seconds of fixed-step time since the effect started.
    float timer = 0.0f;

    Sequence Activate();
    // Ends a running fade-in where it stands, leaving the renderers as they are (a
    // dissolve takes them over).
    void Cancel();
    // True from the first step of Activate until the materials are given back or Cancel.
    bool running() const { return _running; }

private:
    std::vector<Ref<Renderer>> _renderer;
    std::vector<std::vector<std::shared_ptr<Material>>> _remembered;
    int shaderProperty = 0;
    bool _running = false;
};

} // namespace Fenwold
