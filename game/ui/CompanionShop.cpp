/*
 * Ties the companion control's button and two labels to their authored names, with no behaviour of
 * its own.
 */
#include "game/ui/CompanionShop.h"

#include "game/ui/UIFields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Fenwold {

void CompanionShop::DescribeFields(UIFields& fields) {
    fields.Reference("buyBtn", buyBtn).Reference("cost", cost).Reference("timeText", timeText);
}

} // namespace Fenwold
