/*
 * Finds the renderers of the skin worn under a visual node and writes shader values to them. The
 * lookup goes from the visual to its live skin model, then to that model's container. Each missing
 * link yields null or an empty list, so callers need no checks of their own before looping.
 */
#include "game/creatures/SkinRenderers.h"

#include "game/creatures/CreatureSkinContainer.h"
#include "platform/scene/Node.h"

namespace Fenwold {

Node* SkinModelOf(const Node* visual) {
    if (!visual) {
        return nullptr;
    }
    for (const auto& child : visual->children()) {
        if (!child->IsDestroyed()) {
            return child.get();
        }
    }
    return nullptr;
}

std::vector<Ref<Renderer>> SkinRenderersOf(const Node* visual) {
    std::vector<Ref<Renderer>> found;
    const Node* skin = SkinModelOf(visual);
    const CreatureSkinContainer* container = skin ? skin->GetComponent<CreatureSkinContainer>() : nullptr;
    if (!container) {
        return found;
    }
    for (const Ref<SkinnedMeshRenderer>& r : container->mr) {
        // Empty references are dropped here, which lets callers dereference the fresh result.
        if (r) {
            found.emplace_back(r.Get());
        }
    }
    return found;
}

void SetOnOwnMaterials(const std::vector<Ref<Renderer>>& renderers, int id, float value) {
    for (const Ref<Renderer>& ref : renderers) {
        // A renderer may have been destroyed since the list was gathered, so check again.
        if (Renderer* r = ref.Get()) {
            std::vector<std::shared_ptr<Material>> materials = r->materials();
            for (const auto& m : materials) {
                if (m) {
                    m->SetFloat(id, value);
                }
            }
            r->SetMaterials(materials);
        }
    }
}

} // namespace Fenwold
