#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Node;

// Marks an interface element a tutorial step points at; `_parent` is the node the pointer
// goes to (the element itself, or a part of it).
class TutorialObject : public Component, public UIBindable {
public:
    // Authored.
    Ref<Node> _parent;

    Node* GetParent() const { return _parent.Get(); }
    void DescribeFields(UIFields& fields) override;
};

} // namespace Fenwold
