#pragma once

#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace Fenwold {

// A row: places the active children of its node (those with a RectTransform) left to
// right in child order, each keeping its own size, `spacing` canvas units apart, centred
// vertically between the top and bottom padding. The row as a whole sits at the left, the
// centre or the right of the space inside the padding. Inactive children take no room.
// Children's scales are not counted (a pulsing child does not shake its neighbours).
//
// Apply() places them now; the InterfaceService applies every live row before it hit
// tests and before drawing.
class HorizontalLayout : public ComponentOf<HorizontalLayout> {
public:
    enum class Alignment { Left, Center, Right };

    float spacing = 0.0f;
    // Left, right, top, bottom.
    glm::vec4 padding{0.0f};
    Alignment alignment = Alignment::Center;

    HorizontalLayout();
    HorizontalLayout(const HorizontalLayout& other);
    ~HorizontalLayout() override;

    void Apply();

    // Every row that exists, in play or not, in no particular order (see Canvas::All).
    static const std::vector<HorizontalLayout*>& All() { return _all; }

private:
    static inline std::vector<HorizontalLayout*> _all;
};

} // namespace Fenwold
