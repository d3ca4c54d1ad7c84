#include "game/ui/FingerUI.h"

#include "platform/loop/Time.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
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
    _counter += 3.0f * Time::deltaTime();
    _position.y += 0.5f * std::sin(_counter);
    rect->anchoredPosition = _position;
    // On the way down the hand presses, a little smaller, as a finger tapping the glass.
    const float press = 1.0f - 0.12f * std::max(0.0f, -std::sin(_counter));
    node().SetLocalScale({press, press, 1.0f});
}

} // namespace Fenwold
