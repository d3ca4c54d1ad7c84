#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

#include <vector>

namespace Fenwold {

class RectTransform;

// A list that scrolls sideways: a press on the view (on its own graphic, or on anything in
// it that takes no tap itself) and a drag carry `content` left and right with the pointer,
// and each notch of the mouse wheel over it moves it `wheelStep` canvas units. Each layout
// pass measures the content's live children (wherever their row put them): the view opens
// on the first child, its left margin kept, and stops once the last child shows whole with
// the same margin after it; children that fit in the view stay centred and do not move.
// Put a RectMask on the view's node so what is scrolled out of it is neither drawn nor
// tapped. An optional `handle` shows where the view is: it spans the share of its parent
// (the bar's track) that the view shows of the list, at the place it shows; the track is
// shown only while the list does not fit.
//
//   view.content = listNode.GetComponent<RectTransform>();
//   view.ScrollToStart();                       // a new list opens at its first entry
class ScrollView : public ComponentOf<ScrollView, PointerHandler> {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> handle;
    float wheelStep = 160.0f;

    ScrollView();
    ScrollView(const ScrollView& other);
    ~ScrollView() override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    // Notches of the wheel: positive toward the end of the list, negative toward its start.
    void Wheel(float notches);
    void ScrollToStart() { _offset = 0.0f; }
    // How far the list is scrolled from its start, and how far it can go (as of the last
    // layout pass), in the view's canvas units.
    float offset() const { return _offset; }
    float maxOffset() const { return _maxOffset; }

    // Measures the content and places it at the offset (the interface's layout pass).
    void Apply();

    // Every scroll view that exists, in play or not, in no particular order.
    static const std::vector<ScrollView*>& All() { return _all; }

private:
    void PlaceHandle(float shown, float whole);
    // Canvas units per unit of the view's own rectangle, across.
    float CanvasScale() const;

    static inline std::vector<ScrollView*> _all;
    float _offset = 0.0f;
    float _maxOffset = 0.0f;
    bool _held = false;
    float _pressX = 0.0f;
    float _pressOffset = 0.0f;
};

} // namespace Fenwold
