#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

namespace Fenwold {

// Something drawn on a canvas (an image or a text label): its colour (RGBA, 0..1) and
// whether it catches taps. It fills its node's rectangle. A graphic catches a tap when it
// is live and enabled, `raycastTarget` is set, no CanvasGroup above it stops raycasts,
// and the tap falls inside its rectangle; the topmost one takes the tap (InterfaceService).
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    Rect CanvasRect() const;
    // The colour as drawn: alpha multiplied by every CanvasGroup above.
    glm::vec4 DrawnColor() const;
};

} // namespace Fenwold
