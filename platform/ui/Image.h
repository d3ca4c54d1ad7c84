#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace Fenwold {

// A picture on a canvas: a sprite by name ("UI/Coin"; empty draws a plain colour box),
// tinted by `color`. A filled image shows only `fillAmount` (0..1) of itself, cut by
// `fillMethod` starting at `fillOrigin`: for Horizontal 0 = left, 1 = right; for Vertical
// 0 = bottom, 1 = top; for the radial methods the corner or edge the sweep starts from
// (0 = bottom, then clockwise), `fillClockwise` giving its direction. The fill changes
// only what is drawn, not where the image catches taps.
class Image : public ComponentOf<Image, Graphic> {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1 (NaN counts as 0).
    void SetFillAmount(float amount);

private:
    float _fillAmount = 1.0f;
};

} // namespace Fenwold
