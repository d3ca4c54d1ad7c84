#pragma once

#include "game/ui/UIWindow.h"
#include "platform/core/Ref.h"

namespace Fenwold {

class Node;

// The tutorial's pointing finger over the lobby. `_buttonPlace` is the spot the finger
// stands at; the tutorial moves it over the target of the current step. Nothing in the
// window takes taps, so the player taps through it.
class FingerWindow : public ComponentOf<FingerWindow, UIWindow> {
public:
    // Authored.
    Ref<Node> _buttonPlace;

    Node* GetButtonPlace() const { return _buttonPlace.Get(); }
    void DescribeFields(UIFields& fields) override;
};

} // namespace Fenwold
