/*
 * Registers `_buttonPlace` as optional; when it is unset, GetButtonPlace returns null.
 */
#include "game/ui/FingerWindow.h"

#include "game/ui/UIFields.h"
#include "platform/scene/Node.h"

namespace Fenwold {

void FingerWindow::DescribeFields(UIFields& fields) {
    fields.Reference("_buttonPlace", _buttonPlace, UIFields::Optional);
}

} // namespace Fenwold
