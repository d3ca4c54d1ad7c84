#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

class Node;

// Settings for a whole interface subtree: its opacity, whether its buttons answer taps and
// whether its graphics catch taps at all. Groups nest: alphas multiply, and any enclosing
// group that turns interaction or raycasts off turns them off below it. A disabled group
// has no effect.
class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas of the enabled groups on `node` and above it (1 without one).
    static float AlphaAt(const Node& node);
    // False when an enabled group on `node` or above turns the setting off.
    static bool InteractableAt(const Node& node);
    static bool BlocksRaycastsAt(const Node& node);
};

} // namespace Fenwold
