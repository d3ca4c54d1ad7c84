/*
 * Recolours an enemy body once at start, using a single random material.
 */
#include "game/creatures/SelectRandomSkinEnemy.h"

#include "platform/core/Random.h"

#include <algorithm>

namespace Fenwold {

void SelectRandomSkinEnemy::Start() {
    SkinnedMeshRenderer* body = _skinnedMeshRenderer.Get();
    if (!body || _materials.empty()) {
        return;
    }
    // Drawn once before the loop, so both slots get the same material. With two slots only slot 1
    // changes; with five, slots 1 and 2.
    const auto pick =
        static_cast<std::size_t>(Random::Global().Range(0, static_cast<int>(_materials.size())));
    std::vector<std::shared_ptr<Material>> slots = body->sharedMaterials();
    for (std::size_t slot = 1; slot < std::min<std::size_t>(slots.size(), 3); ++slot) {
        slots[slot] = _materials[pick];
    }
    body->SetSharedMaterials(std::move(slots));
}

} // namespace Fenwold
