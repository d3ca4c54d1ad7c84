/*
 * Swaps what stands under one parent node: the old children are handed to the scene for
 * destruction before the new copy is instantiated.
 */
#include "game/data/EnvironmentManager.h"

#include "platform/scene/Scene.h"

namespace Fenwold {

void EnvironmentManager::ChangeEnvironmentTo(const Node* environment) {
    Node* parent = _parent.Get();
    Scene* s = scene();
    if (!parent || !s) {
        return;
    }
    for (std::size_t i = parent->childCount(); i-- > 0;) {
        s->Destroy(parent->GetChild(i));
    }
    if (environment) {
        s->Instantiate(*environment, parent);
    }
}

} // namespace Fenwold
