/*
 * Shows both collect buttons on each enable, so one hidden during an earlier showing is back for
 * the next.
 */
#include "game/ui/OfflineIncomeWindow.h"

#include "game/ui/UIFields.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Fenwold {

void OfflineIncomeWindow::OnEnable() {
    for (const Ref<Button>& button : {collectNormal, collectAd}) {
        // An unset reference is skipped; exit is left as it was.
        if (button) {
            button->node().SetActive(true);
        }
    }
}

void OfflineIncomeWindow::DescribeFields(UIFields& fields) {
    fields.Reference("income", income)
        .Reference("collectNormal", collectNormal)
        .Reference("collectAd", collectAd)
        .Reference("exit", exit);
}

} // namespace Fenwold
