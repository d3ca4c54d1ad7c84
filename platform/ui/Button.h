#pragma once

#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"

namespace Fenwold {

// A button: a tap on it (a press and a release over it, caught by its image or by a
// graphic below it in the tree) raises `onClick`, whose handlers run in the order they
// were added. A dispatch calls the handlers present when the tap arrived: one added or
// removed by a handler counts from the next tap, but one whose owner a handler destroyed
// is skipped at once. A button that is not interactable, disabled or hidden takes the tap
// and does nothing.
//
//   button.onClick.Add(this, [this] { OnPlay(); });   // dropped when `this` is destroyed
class Button : public ComponentOf<Button, PointerHandler> {
public:
    Event<> onClick;
    // Raised by every button's click, after its own handlers (a click's sound and look).
    static inline Event<Button&> OnAnyClick;
    bool interactable = true;

    void OnPointerClick(const PointerEvent& event) override;
    // A tap from code, with the same checks as a real one: raises onClick when the button
    // accepts pointers. True when it did.
    bool Click();

protected:
    bool IsInteractable() const override { return interactable; }
};

} // namespace Fenwold
