#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Node;

// A pick-up place: the arena creates its BoostArena template here (Arena::SpawnBoosts).
class SpawnpointBoost : public ComponentOf<SpawnpointBoost> {
public:
    // The pick-up template; nullptr when unset.
    Node* BoostArena() const { return _boostArena.Get(); }

    // Authored: a template whose root carries a BoostArena.
    Ref<Node> _boostArena;
};

} // namespace Fenwold
