/*
 * Bobs a rectangle by adding a sine step to its anchored y in each Update.
 */
#include "game/ui/FingerUI.h"

#include "platform/loop/Time.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Fenwold {

void FingerUI::Awake() {
    // A rectangle assigned beforehand is kept.
    if (!rectTransform) {
        rectTransform = node().GetComponent<RectTransform>();
    }
}

void FingerUI::Update() {
    RectTransform* rect = rectTransform.Get();
    if (!rect) {
        return;
    }
    _position = rect->anchoredPosition;
    // The sine takes radians, so at 3 a second it repeats about every 2.1 seconds.
    _counter += 3.0f * Time::deltaTime();
    _position.y += 0.5f * std::sin(_counter);
    rect->anchoredPosition = _position;
}

} // namespace Fenwold
