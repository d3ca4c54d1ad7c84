/*
 * Places a row in two passes: the first gathers the cells and their total width, the second
 * overwrites each cell's anchors and position. Sizes and pivots are read but never changed, so
 * applying again gives the same row.
 */
#include "platform/ui/HorizontalLayout.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Fenwold {

HorizontalLayout::HorizontalLayout() {
    _all.push_back(this);
}

HorizontalLayout::HorizontalLayout(const HorizontalLayout& other)
    : ComponentOf<HorizontalLayout>(other), spacing(other.spacing), padding(other.padding),
      alignment(other.alignment) {
    _all.push_back(this);
}

HorizontalLayout::~HorizontalLayout() {
    std::erase(_all, this);
}

void HorizontalLayout::Apply() {
    const float width = RectTransform::LayoutRectOf(node()).width();
    std::vector<RectTransform*> cells;
    float total = 0.0f;
    for (const auto& child : node().children()) {
        if (child->IsDestroyed() || !child->activeSelf()) {
            continue;
        }
        if (RectTransform* cell = child->GetComponent<RectTransform>()) {
            total += cell->sizeDelta.x;
            cells.push_back(cell);
        }
    }
    // Must precede the spacing sum: size() - 1 is unsigned and would wrap for no cells.
    if (cells.empty()) {
        return;
    }
    total += spacing * static_cast<float>(cells.size() - 1);
    const float left = padding.x;
    const float right = width - padding.y;
    float x = left;
    if (alignment == Alignment::Center) {
        // Width 1000 without padding, cells 100 and 200, spacing 10: total 310, x = 345. A row too
        // wide overflows both sides equally.
        x = left + 0.5f * ((right - left) - total);
    } else if (alignment == Alignment::Right) {
        x = right - total;
    }
    const float y = 0.5f * (padding.w - padding.z);
    for (RectTransform* cell : cells) {
        const float w = cell->sizeDelta.x;
        cell->anchorMin = glm::vec2(0.0f, 0.5f);
        cell->anchorMax = glm::vec2(0.0f, 0.5f);
        // x is the cell's left edge, while anchoredPosition places its pivot, hence the pivot
        // offset.
        cell->anchoredPosition =
            glm::vec2(x + cell->pivot.x * w, y + (cell->pivot.y - 0.5f) * cell->sizeDelta.y);
        x += w + spacing;
    }
}

} // namespace Fenwold
