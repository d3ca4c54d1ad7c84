/*
 * Keeps an element's progress in its background image alone: writes go to the image and reads come
 * back from it, so no second copy of the value can drift.
 */
#include "game/ui/TowerUIBar.h"

#include "game/ui/UIFields.h"
#include "platform/ui/Image.h"

namespace Fenwold {

void TowerUIBar::UpdateFill(float newFillValue) {
    if (Image* background = _fillBackgroundImage.Get()) {
        background->SetFillAmount(newFillValue);
    }
}

float TowerUIBar::Fill() const {
    const Image* background = _fillBackgroundImage.Get();
    return background ? background->fillAmount() : 0.0f;
}

void TowerUIBar::DescribeFields(UIFields& fields) {
    fields.Reference("_fillBackgroundImage", _fillBackgroundImage);
}

} // namespace Fenwold
