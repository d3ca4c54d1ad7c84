/*
 * Combines the settings of enabled groups from a node up to its root. The three queries share one
 * walk and start from a neutral value, which a node without groups gets back.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/Node.h"

#include <algorithm>

namespace Fenwold {

namespace {
template <class Fn> void ForEachGroup(const Node& node, Fn fn) {
    for (const Node* n = &node; n; n = n->parent()) {
        for (const CanvasGroup* group : n->GetComponents<CanvasGroup>()) {
            if (group->enabled()) {
                fn(*group);
            }
        }
    }
}
} // namespace

float CanvasGroup::AlphaAt(const Node& node) {
    float alpha = 1.0f;
    // Clamping comes before multiplying, so an alpha of 2 cannot cancel a parent's 0.5.
    ForEachGroup(node, [&](const CanvasGroup& group) { alpha *= std::clamp(group.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::InteractableAt(const Node& node) {
    bool interactable = true;
    ForEachGroup(node, [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const Node& node) {
    bool blocks = true;
    ForEachGroup(node, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

} // namespace Fenwold
