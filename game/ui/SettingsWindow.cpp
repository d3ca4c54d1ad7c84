/*
 * Ties the settings window's three button references to their field names; no click handlers are
 * added here.
 */
#include "game/ui/SettingsWindow.h"

#include "game/ui/UIFields.h"
#include "platform/ui/Button.h"

namespace Fenwold {

void SettingsWindow::DescribeFields(UIFields& fields) {
    fields.Reference("vibroBtn", vibroBtn).Reference("soundsBtn", soundsBtn).Reference("exitBtn", exitBtn);
}

} // namespace Fenwold
