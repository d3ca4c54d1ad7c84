#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace Fenwold {

// A text label on a canvas: UTF-8 text in `color`, `fontSize` in canvas units (the height
// of a line), centred in its rectangle by `alignment`. Labels do not catch taps unless
// `raycastTarget` is set, so a caption never hides the button under it.
class Text : public ComponentOf<Text, Graphic> {
public:
    enum class Alignment { Left, Center, Right };

    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 48.0f;
    Alignment alignment = Alignment::Center;
};

} // namespace Fenwold
