#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Node;

// A marker on a creature skin model: the node its projectiles start from. A creature
// wearing that skin releases its projectiles there instead of at its default point.
class CustomProjectailSpawnpoint : public ComponentOf<CustomProjectailSpawnpoint> {
public:
    // The start point of this skin's projectiles; empty when not authored.
    Node* ProjectailSpawnpoint() const { return _projectailSpawnpoint.Get(); }

    // Authored.
    Ref<Node> _projectailSpawnpoint;
};

} // namespace Fenwold
