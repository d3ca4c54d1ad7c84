/*
 * Turns a press and its drags into a direction, and moves the handle to match. Release and
 * disabling end in the same reset.
 */
#include "platform/ui/Joystick.h"

#include "platform/ui/RectTransform.h"

namespace Fenwold {

void Joystick::OnPointerDown(const PointerEvent& event) {
    _pressed = true;
    Follow(event.position);
}

void Joystick::OnDrag(const PointerEvent& event) {
    if (_pressed) {
        Follow(event.position);
    }
}

void Joystick::OnPointerUp(const PointerEvent& /*event*/) {
    Release();
}

void Joystick::Follow(glm::vec2 position) {
    const glm::vec2 offset = position - RectTransform::CanvasRectOf(node()).center();
    glm::vec2 direction = radius > 0.0f ? offset / radius : glm::vec2(0.0f);
    // Taken before the clamp: with radius 150, an offset of (300, 0) gives (2, 0) and length 2, so
    // (1, 0) is kept.
    const float length = glm::length(direction);
    if (length > 1.0f) {
        direction /= length;
    }
    _direction = length < deadZone ? glm::vec2(0.0f) : direction;
    if (handle) {
        handle->anchoredPosition = _direction * radius;
    }
}

void Joystick::Release() {
    _pressed = false;
    _direction = glm::vec2(0.0f);
    if (handle) {
        handle->anchoredPosition = glm::vec2(0.0f);
    }
}

} // namespace Fenwold
