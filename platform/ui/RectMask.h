#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

#include <optional>

namespace Fenwold {

class Node;

// Cuts what lies below its node to the node's rectangle: the graphics of its descendants
// are drawn only inside it and catch taps only there (a scrolled list shows and takes
// only what is in its window). Masks nest: a graphic is cut to every enabled mask above it.
// The mask's own node is not cut.
class RectMask : public ComponentOf<RectMask> {
public:
    // The canvas rectangle a graphic of `node` is cut to: the overlap of the rectangles of
    // the enabled masks above it (an empty rectangle when they do not overlap), or nothing
    // when no mask is above it.
    static std::optional<Rect> ClipOf(const Node& node);
    // The part of `rect` inside the clip of `node` (all of it without a mask), or nothing
    // when none of it is.
    static std::optional<Rect> VisiblePart(const Node& node, const Rect& rect);
};

} // namespace Fenwold
