#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

class Node;

// What the convoy leaves when it is destroyed: its hull burnt black and tipped over where
// it stood, an explosion of fire and a column of smoke that goes on, so the loss is seen
// rather than the convoy simply vanishing.
class CortegeWreck : public ComponentOf<CortegeWreck> {
public:
    // A wreck where `cortege` stands now (its tier's hull, "Tank<tier>").
    static Node& Leave(Node& cortege, int tier);
};

} // namespace Fenwold
