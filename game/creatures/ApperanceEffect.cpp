/*
 * Lends the skin one shared material while its cutoff follows a curve, then restores the
 * originals, with _renderer and _remembered paired by index.
 */
#include "game/creatures/ApperanceEffect.h"

#include "game/creatures/SkinRenderers.h"
#include "platform/loop/Time.h"

#include <algorithm>

namespace Fenwold {

Sequence ApperanceEffect::Activate() {
    shaderProperty = Material::PropertyToID("_cutoff");
    _renderer = SkinRenderersOf(_visual.Get());
    if (!_apperanceMat || _renderer.empty()) {
        co_return;
    }
    _remembered.clear();
    for (const Ref<Renderer>& ref : _renderer) {
        Renderer& r = *ref;
        _remembered.push_back(r.sharedMaterials());
        r.SetSharedMaterials(std::vector<std::shared_ptr<Material>>(r.materialCount(), _apperanceMat));
    }
    _running = true;
    while (timer < spawnEffectTime) {
        // The timer advances before the curve is read, so with 0.02 s steps and a 2 s effect the
        // first progress is 0.01; clamping makes the last exactly 1.
        timer += Time::fixedDeltaTime();
        const float progress = std::clamp(timer / spawnEffectTime, 0.0f, 1.0f);
        SetOnOwnMaterials(_renderer, shaderProperty, fadeIn.Evaluate(progress));
        co_await WaitForFixedUpdate();
    }
    for (std::size_t i = 0; i < _renderer.size(); ++i) {
        if (Renderer* r = _renderer[i].Get()) {
            r->SetSharedMaterials(_remembered[i]);
        }
    }
    _running = false;
}

void ApperanceEffect::Cancel() {
    // Stopping the sequence skips its closing lines, so _running is cleared here.
    StopAllSequences();
    _running = false;
}

} // namespace Fenwold
