#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Image;

// One element of the arena's road progress bar: its filled background shows how much of
// the element the cortege has passed (0 to 1).
class TowerUIBar : public Component, public UIBindable {
public:
    // Authored: a filled image.
    Ref<Image> _fillBackgroundImage;

    void ResetFill() { UpdateFill(0.0f); }
    // The background's fill, clamped to 0..1 by the image; nothing without one.
    void UpdateFill(float newFillValue);
    // The fill now (0 without an image).
    float Fill() const;

    void DescribeFields(UIFields& fields) override;

protected:
    TowerUIBar() = default;
    TowerUIBar(const TowerUIBar&) = default;
};

} // namespace Fenwold
