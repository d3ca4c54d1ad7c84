#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvent.h"

namespace Fenwold {

// Base of interface components that answer pointers (buttons, the joystick). The
// InterfaceService finds the handler of a tap on the node of the graphic that caught it,
// or on the nearest node above it that has one, and calls:
//
//   OnPointerDown   when a press lands on it;
//   OnDrag          for each move of that pointer until its release, wherever it goes;
//   OnPointerUp     at that release, wherever it happens;
//   OnPointerClick  after OnPointerUp, when the release is over the same handler.
//
// A handler takes pointers only while AcceptsPointer(); one that does not still stops the
// tap from going further.
class PointerHandler : public Component {
public:
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}

    // Live, enabled, IsInteractable(), and no enclosing CanvasGroup turns interaction off.
    bool AcceptsPointer() const;

protected:
    // The handler's own switch (a button's `interactable`); true by default.
    virtual bool IsInteractable() const { return true; }
};

} // namespace Fenwold
