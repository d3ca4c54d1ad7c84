/*
 * Runs a dead body's dissolve as one coroutine: swap the skin's materials, drive the cut-off per
 * fixed step, then destroy the node.
 */
#include "game/creatures/DissolveEffect.h"

#include "game/creatures/SkinRenderers.h"
#include "platform/loop/Time.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace Fenwold {

Sequence DissolveEffect::Activate() {
    shaderProperty = Material::PropertyToID("_cutoff");
    _renderer = _dissolveMat ? SkinRenderersOf(_visual.Get()) : std::vector<Ref<Renderer>>{};
    for (const Ref<Renderer>& ref : _renderer) {
        Renderer& r = *ref;
        r.SetSharedMaterials(std::vector<std::shared_ptr<Material>>(r.materialCount(), _dissolveMat));
    }
    // With the defaults the loop lasts 4 + 3 = 7 s; at timer 2 progress is 0.5, at 5 it stays
    // clamped to 1.
    while (timer < spawnEffectTime + pause) {
        timer += Time::fixedDeltaTime();
        const float progress = std::clamp(timer / spawnEffectTime, 0.0f, 1.0f);
        SetOnOwnMaterials(_renderer, shaderProperty, fadeIn.Evaluate(progress));
        co_await WaitForFixedUpdate();
    }
    scene()->Destroy(&node());
}

} // namespace Fenwold
