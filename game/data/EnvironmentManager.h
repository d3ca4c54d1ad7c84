#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace Fenwold {

// Holds the lobby's surroundings under an authored parent node.
class EnvironmentManager : public ComponentOf<EnvironmentManager> {
public:
    // Destroys every child of the parent (last to first), then places a copy of the
    // template under it. Nothing happens without a parent; a null template only clears.
    void ChangeEnvironmentTo(const Node* environment);

    // Authored.
    Ref<Node> _parent;
};

} // namespace Fenwold
