#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

#include <glm/glm.hpp>

namespace Fenwold {

class RectTransform;

// An on-screen joystick: a press on it (its image catches the tap) grabs it, and until the
// release its direction is the pointer's offset from the centre of its rectangle divided
// by `radius` (canvas units), kept within length 1. Offsets shorter than `deadZone` (a
// fraction of the radius) read as zero. The handle, when set, is moved to the offset
// (anchored position = direction × radius, so anchor it at the centre). Release, hide or
// disable it and it reads zero again.
class Joystick : public ComponentOf<Joystick, PointerHandler> {
public:
    float radius = 150.0f;
    float deadZone = 0.0f;
    Ref<RectTransform> handle;

    glm::vec2 direction() const { return _direction; }
    float Horizontal() const { return _direction.x; }
    float Vertical() const { return _direction.y; }
    bool pressed() const { return _pressed; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDisable() override { Release(); }

private:
    void Follow(glm::vec2 position);
    void Release();

    glm::vec2 _direction{0.0f};
    bool _pressed = false;
};

} // namespace Fenwold
