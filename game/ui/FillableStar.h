#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Image;

// One star of a creature card's star row: an image filled from 0 (empty) to 1 (whole).
class FillableStar : public ComponentOf<FillableStar>, public UIBindable {
public:
    // Authored: a filled image.
    Ref<Image> _fill;

    // The fill amount, clamped to 0..1; nothing without an image.
    void FillImageTo(float fill);

    void DescribeFields(UIFields& fields) override;
};

} // namespace Fenwold
