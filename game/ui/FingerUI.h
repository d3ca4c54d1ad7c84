#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

namespace Fenwold {

class RectTransform;

// A pointing hand that bobs: every frame its rectangle's vertical position moves by
// 0.5 × sin(_counter), with _counter rising 3 a second. The step is added to wherever the
// rectangle stands, so the height of the bob depends on the frame rate. On the way down it
// presses (its scale dips to 0.88), so it reads as a tap.
class FingerUI : public ComponentOf<FingerUI>, public UIBindable {
public:
    // Its own rectangle, taken when it wakes.
    Ref<RectTransform> rectTransform;

    void Awake() override;
    void Update() override;

    float Counter() const { return _counter; }

private:
    glm::vec2 _position{0.0f};
    float _counter = 0.0f;
};

} // namespace Fenwold
