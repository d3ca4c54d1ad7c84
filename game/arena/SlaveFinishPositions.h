#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Fenwold {

class Node;

// The places one tower's captives run to when it falls, consumed front first so that
// every place serves one captive.
class SlaveFinishPositions : public ComponentOf<SlaveFinishPositions> {
public:
    // Takes the first place off the list and returns it; nullptr once the list is used up
    // (or its next node was destroyed).
    Node* GetPositionFree();
    std::size_t Remaining() const { return _positions.size(); }

    // Authored.
    std::vector<Ref<Node>> _positions;
};

} // namespace Fenwold
