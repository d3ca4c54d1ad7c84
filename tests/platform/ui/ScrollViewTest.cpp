// A sideways list under a finger: a view 300 wide with a mask, its content a row of cells
// 100 wide with a margin of 10, dragged by presses on the view, turned by the wheel.
#include "platform/ui/ScrollView.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/RectMask.h"
#include "tests/platform/ui/InterfaceFixture.h"

#include <gtest/gtest.h>

namespace Fenwold::Testing {
namespace {

class ScrollViewTest : public InterfaceFixture {
protected:
    // The view spans canvas x 100..400, y 500..700; the cells stand 100 × 200 in a row.
    void Build(int cells) {
        Node& viewNode = Place(*canvasNode, "View", {100.0f, 500.0f}, {300.0f, 200.0f});
        viewNode.AddComponent<Image>().color = glm::vec4(0.0f);
        view = &viewNode.AddComponent<ScrollView>();
        view->wheelStep = 50.0f;
        viewNode.AddComponent<RectMask>();
        Node& content = viewNode.AddChild("Content");
        view->content = &content.AddComponent<RectTransform>();
        auto& row = content.AddComponent<HorizontalLayout>();
        row.alignment = HorizontalLayout::Alignment::Left;
        row.padding = glm::vec4(10.0f, 10.0f, 0.0f, 0.0f);
        for (int i = 0; i < cells; ++i) {
            Node& cell = Place(content, "Cell" + std::to_string(i), {0.0f, 0.0f}, {100.0f, 200.0f});
            cell.AddComponent<Image>().raycastTarget = false;
        }
        Node& track = Place(viewNode, "Track", {0.0f, 0.0f}, {200.0f, 10.0f});
        Node& handle = track.AddChild("Handle");
        view->handle = &handle.AddComponent<RectTransform>();
        Frame();
    }
    Node& Cell(int i) const { return *view->content->node().children()[std::size_t(i)]; }
    Rect CellRect(int i) const { return RectTransform::CanvasRectOf(Cell(i)); }
    void Drag(float fromX, float toX) {
        ui->PointerDown(canvas->CanvasToScreen({fromX, 600.0f}));
        Frame();
        ui->PointerMove(canvas->CanvasToScreen({0.5f * (fromX + toX), 600.0f}));
        Frame();
        ui->PointerUp(canvas->CanvasToScreen({toX, 600.0f}));
        Frame();
    }

    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, OpensAtItsFirstCellAndADragCarriesItNoFurtherThanItsLastWithTheMarginKept) {
    Build(5);
    EXPECT_FLOAT_EQ(view->offset(), 0.0f);
    EXPECT_FLOAT_EQ(view->maxOffset(), 5 * 100.0f + 2 * 10.0f - 300.0f);
    EXPECT_FLOAT_EQ(CellRect(0).min().x, 110.0f);

    // The list follows the finger.
    Drag(350.0f, 250.0f);
    EXPECT_FLOAT_EQ(view->offset(), 100.0f);
    EXPECT_FLOAT_EQ(CellRect(0).min().x, 10.0f);
    // Far past the end: it stops with the last cell whole and the margin after it.
    Drag(390.0f, 110.0f);
    Drag(390.0f, 110.0f);
    EXPECT_FLOAT_EQ(view->offset(), view->maxOffset());
    EXPECT_FLOAT_EQ(CellRect(4).max().x, 400.0f - 10.0f);
    // And back past the start: the first cell at its margin again.
    Drag(110.0f, 390.0f);
    Drag(110.0f, 390.0f);
    EXPECT_FLOAT_EQ(view->offset(), 0.0f);
    EXPECT_FLOAT_EQ(CellRect(0).min().x, 110.0f);

    // A drag that starts outside the view moves nothing.
    Drag(450.0f, 150.0f);
    EXPECT_FLOAT_EQ(view->offset(), 0.0f);
    // A new list opens at its start.
    Drag(350.0f, 250.0f);
    view->ScrollToStart();
    Frame();
    EXPECT_FLOAT_EQ(CellRect(0).min().x, 110.0f);
}

TEST_F(ScrollViewTest, AListThatFitsStaysCentredAndStill) {
    Build(2);
    EXPECT_FLOAT_EQ(view->maxOffset(), 0.0f);
    EXPECT_FLOAT_EQ(CellRect(0).min().x, 150.0f);
    EXPECT_FLOAT_EQ(CellRect(1).max().x, 350.0f);
    Drag(350.0f, 150.0f);
    EXPECT_FLOAT_EQ(CellRect(0).min().x, 150.0f);
    // Nothing to scroll: the bar's track is hidden.
    EXPECT_FALSE(view->handle->node().parent()->activeSelf());
}

TEST_F(ScrollViewTest, WhatIsScrolledOutOfTheViewCatchesNoTap) {
    Build(5);
    // Buttons on the second and last cells; the last starts out of the view, at x 510..610.
    for (int i : {1, 4}) {
        Cell(i).GetComponent<Image>()->raycastTarget = true;
        Cell(i).AddComponent<Button>().onClick.Add(
            [this, i] { clicks.push_back("cell" + std::to_string(i)); });
    }
    Frame();
    ASSERT_FLOAT_EQ(CellRect(4).min().x, 510.0f);
    TapAt({560.0f, 600.0f});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(sceneEvents.size(), 2u) << "the tap falls through to the scene, as on empty screen";
    TapAt({260.0f, 600.0f});
    EXPECT_EQ(clicks, std::vector<std::string>({"cell1"}));

    // Scrolled to the end, the last cell answers and the second, now out of view, does not.
    Drag(390.0f, 110.0f);
    Drag(390.0f, 110.0f);
    clicks.clear();
    TapAt({CellRect(4).center().x, 600.0f});
    const float hidden = CellRect(1).center().x;
    ASSERT_LT(hidden, 100.0f);
    TapAt({hidden, 600.0f});
    EXPECT_EQ(clicks, std::vector<std::string>({"cell4"}));
    EXPECT_FALSE(RectMask::VisiblePart(Cell(1), CellRect(1)).has_value());
    ASSERT_TRUE(RectMask::VisiblePart(Cell(2), CellRect(2)).has_value());
}

TEST_F(ScrollViewTest, TheWheelOverTheViewTurnsItByItsStepAndElsewhereNothing) {
    Build(5);
    ui->Wheel(canvas->CanvasToScreen({250.0f, 600.0f}), 2.0f);
    Frame();
    EXPECT_FLOAT_EQ(view->offset(), 100.0f);
    ui->Wheel(canvas->CanvasToScreen({250.0f, 600.0f}), -1.0f);
    Frame();
    EXPECT_FLOAT_EQ(view->offset(), 50.0f);
    ui->Wheel(canvas->CanvasToScreen({250.0f, 800.0f}), 5.0f);
    Frame();
    EXPECT_FLOAT_EQ(view->offset(), 50.0f);
    ui->Wheel(canvas->CanvasToScreen({250.0f, 600.0f}), 100.0f);
    Frame();
    EXPECT_FLOAT_EQ(view->offset(), view->maxOffset());
}

TEST_F(ScrollViewTest, TheHandleSpansTheShareShownAtThePlaceShown) {
    Build(5);
    const float whole = 520.0f;
    EXPECT_TRUE(view->handle->node().parent()->activeSelf());
    EXPECT_FLOAT_EQ(view->handle->anchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(view->handle->anchorMax.x, 300.0f / whole);
    Drag(390.0f, 110.0f);
    Drag(390.0f, 110.0f);
    EXPECT_FLOAT_EQ(view->handle->anchorMin.x, 220.0f / whole);
    EXPECT_FLOAT_EQ(view->handle->anchorMax.x, 1.0f);
}

} // namespace
} // namespace Fenwold::Testing
