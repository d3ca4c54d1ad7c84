/*
 * Sends pointer taps and code taps through one check.
 */
#include "platform/ui/Button.h"

namespace Fenwold {

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    Click();
}

bool Button::Click() {
    if (!AcceptsPointer()) {
        return false;
    }
    onClick.Invoke();
    // A handler's Scene::Destroy frees memory later, so this reference still holds.
    OnAnyClick.Invoke(*this);
    return true;
}

} // namespace Fenwold
