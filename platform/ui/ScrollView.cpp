/*
 * Pointer and wheel input only changes a clamped scroll offset, and a later `Apply` turns that
 * offset into the list's position. `Apply` also measures the scroll limit that the input methods
 * clamp against, so until it has run with content that overflows, input leaves the offset at 0.
 * Each instance enters itself in the shared `_all` list on construction and leaves it on
 * destruction.
 */
#include "platform/ui/ScrollView.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Fenwold {

ScrollView::ScrollView() {
    _all.push_back(this);
}

// The press state and the measured limit are not copied: a copy starts unheld, with a limit of 0
// until its own `Apply`.
ScrollView::ScrollView(const ScrollView& other)
    : ComponentOf<ScrollView, PointerHandler>(other), content(other.content), handle(other.handle),
      wheelStep(other.wheelStep), _offset(other._offset) {
    _all.push_back(this);
}

ScrollView::~ScrollView() {
    std::erase(_all, this);
}

float ScrollView::CanvasScale() const {
    const float local = RectTransform::LayoutRectOf(node()).width();
    const float drawn = RectTransform::CanvasRectOf(node()).width();
    return local > 0.0f && drawn > 0.0f ? drawn / local : 1.0f;
}

void ScrollView::OnPointerDown(const PointerEvent& event) {
    _held = true;
    _pressX = event.position.x;
    _pressOffset = _offset;
}

// Measured from the press, not the previous event. At scale 0.5, moving 60 left from offset 100
// gives 100 + 60 / 0.5 = 220.
void ScrollView::OnDrag(const PointerEvent& event) {
    if (!_held) {
        return;
    }
    // The list follows the finger: dragging it left shows what comes after.
    _offset = std::clamp(_pressOffset - (event.position.x - _pressX) / CanvasScale(), 0.0f, _maxOffset);
}

void ScrollView::OnPointerUp(const PointerEvent& event) {
    OnDrag(event);
    _held = false;
}

void ScrollView::Wheel(float notches) {
    // A NaN would pass through the clamp and stay in the offset.
    if (std::isfinite(notches)) {
        _offset = std::clamp(_offset + notches * wheelStep, 0.0f, _maxOffset);
    }
}

void ScrollView::Apply() {
    RectTransform* list = content.Get();
    if (!list || list->node().IsDestroyed()) {
        _maxOffset = 0.0f;
        return;
    }
    const Rect view = RectTransform::LayoutRectOf(node());
    const Rect placed = list->RectIn(view);
    float first = std::numeric_limits<float>::max();
    float last = std::numeric_limits<float>::lowest();
    for (const auto& child : list->node().children()) {
        if (child->IsDestroyed() || !child->activeSelf()) {
            continue;
        }
        if (const RectTransform* cell = child->GetComponent<RectTransform>()) {
            const Rect r = cell->RectIn(placed);
            first = std::min(first, r.min().x);
            last = std::max(last, r.max().x);
        }
    }
    // Still the starting extremes: no live child was measured.
    if (first > last) {
        _maxOffset = 0.0f;
        _offset = 0.0f;
        PlaceHandle(1.0f, 1.0f);
        return;
    }
    // The children's margin inside the list, as laid out, is kept at both ends.
    const float margin = std::clamp(first - placed.min().x, 0.0f, 0.5f * view.width());
    const float span = last - first;
    _maxOffset = std::max(0.0f, span + 2.0f * margin - view.width());
    _offset = std::clamp(_offset, 0.0f, _maxOffset);
    // With view 400, span 900 and margin 20 the limit is 540; there the last child ends at 20 -
    // 540 + 900 = 380, leaving 20.
    const float wantedFirst =
        _maxOffset > 0.0f ? view.min().x + margin - _offset : view.min().x + 0.5f * (view.width() - span);
    // Adds only the remaining difference, so repeated passes do not accumulate.
    list->anchoredPosition.x += wantedFirst - first;
    PlaceHandle(view.width(), span + 2.0f * margin);
}

void ScrollView::PlaceHandle(float shown, float whole) {
    RectTransform* bar = handle.Get();
    if (!bar || bar->node().IsDestroyed()) {
        return;
    }
    // A handle placed directly under the view must not switch the view itself off.
    if (Node* track = bar->node().parent(); track && track != &node()) {
        track->SetActive(_maxOffset > 0.0f);
    }
    const float from = whole > 0.0f ? _offset / whole : 0.0f;
    const float to = whole > 0.0f ? std::min(1.0f, (_offset + shown) / whole) : 1.0f;
    bar->anchorMin.x = from;
    bar->anchorMax.x = to;
    bar->sizeDelta.x = 0.0f;
    bar->anchoredPosition.x = 0.0f;
}

} // namespace Fenwold
