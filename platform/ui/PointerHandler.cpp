/*
 * Decides whether a handler takes pointers, from its own state and its enclosing groups.
 */
#include "platform/ui/PointerHandler.h"

#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"

namespace Fenwold {

bool PointerHandler::AcceptsPointer() const {
    return isActiveAndEnabled() && IsInteractable() && CanvasGroup::InteractableAt(node());
}

} // namespace Fenwold
