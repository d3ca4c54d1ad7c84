/*
 * Passes a fill amount to the star's image if one is set, leaving the range check to
 * SetFillAmount.
 */
#include "game/ui/FillableStar.h"

#include "game/ui/UIFields.h"
#include "platform/ui/Image.h"

namespace Fenwold {

void FillableStar::FillImageTo(float fill) {
    if (Image* image = _fill.Get()) {
        image->SetFillAmount(fill);
    }
}

void FillableStar::DescribeFields(UIFields& fields) {
    fields.Reference("_fill", _fill);
}

} // namespace Fenwold
