/*
 * Compares the rectangles computed for canvases, nodes and rows with numbers worked out by hand,
 * largely from tables of cases. The canvas scale tests use a bare canvas with no scene; the others
 * place nodes on the fixture's canvas of 1080 × 1920. Rectangles are asked for directly after the
 * fields are set and no frame is run, so the row tests have to apply the layout themselves before
 * they measure. Positions are lower-left corners, with y growing upwards.
 */
#include "InterfaceFixture.h"
#include "platform/ui/HorizontalLayout.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Fenwold;
using Fenwold::Testing::InterfaceFixture;

namespace {

// Checks each number on its own, so a failure names the one that is off. The tolerance absorbs
// float rounding.
void ExpectRect(const Rect& actual, glm::vec2 position, glm::vec2 size) {
    EXPECT_NEAR(actual.position.x, position.x, 1e-3f);
    EXPECT_NEAR(actual.position.y, position.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

struct CanvasCase {
    const char* name;
    Rect pixels;
    // Pixels per canvas unit, so size is the pixel size divided by it.
    float scale;
    glm::vec2 size;
};

void PrintTo(const CanvasCase& c, std::ostream* out) {
    *out << c.name;
}

class CanvasScaleTest : public ::testing::TestWithParam<CanvasCase> {};

// The layout is made for 1080 × 1920; the canvas grows in the direction the window is
// longer, so edges stay at edges and nothing is cut.
TEST_P(CanvasScaleTest, FitsTheReferenceResolutionIntoThePixelRectangle) {
    const CanvasCase& c = GetParam();
    Canvas canvas;
    canvas.SetPixelRect(c.pixels);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
    // A wider tolerance than elsewhere, as the sizes run into thousands and one expected width is
    // itself rounded.
    EXPECT_NEAR(canvas.size().x, c.size.x, 1e-2f);
    EXPECT_NEAR(canvas.size().y, c.size.y, 1e-2f);
    // The canvas spans the pixel rectangle exactly, its (0, 0) at the rectangle's corner.
    const glm::vec2 top = canvas.CanvasToScreen(canvas.size());
    // Maps the far corner back to pixels, which ties scale, size and offset together: an error in
    // any one of them moves this point.
    EXPECT_NEAR(top.x, canvas.pixelRect().max().x, 1e-2f);
    EXPECT_NEAR(top.y, canvas.pixelRect().max().y, 1e-2f);
    EXPECT_EQ(canvas.ScreenToCanvas(c.pixels.position), glm::vec2(0.0f));
}

// The scale is the smaller of width / 1080 and height / 1920. For 1280 × 720 these are 1.185 and
// 0.375, so 0.375 wins and the width becomes 1280 / 0.375 = 3413.333. A window of no size is taken
// as 1 × 1, which gives 1 / 1920 and avoids dividing by zero.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasScaleTest,
    ::testing::Values(
        CanvasCase{"Reference", {{0, 0}, {1080, 1920}}, 1.0f, {1080, 1920}},
        CanvasCase{"HalfSizePhone", {{0, 0}, {540, 960}}, 0.5f, {1080, 1920}},
        CanvasCase{"TallerPhoneGetsMoreHeight", {{0, 0}, {1080, 2400}}, 1.0f, {1080, 2400}},
        CanvasCase{"LandscapeWindowGetsMoreWidth", {{0, 0}, {1280, 720}}, 0.375f, {3413.333f, 1920}},
        CanvasCase{"OffsetViewport", {{100, 50}, {540, 960}}, 0.5f, {1080, 1920}},
        CanvasCase{"MinimisedWindowCountsAsOnePixel", {{0, 0}, {0, 0}}, 1.0f / 1920.0f, {1920, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

// No pixel rectangle is set here: this default is what lets the fixture's tests treat canvas units
// as pixels.
TEST(CanvasTest, HeadlessCanvasIsTheReferenceResolution) {
    Canvas canvas;
    EXPECT_EQ(canvas.pixelRect(), (Rect{{0, 0}, {1080, 1920}}));
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
}

struct PlacementCase {
    const char* name;
    // Anchors are fractions of the parent's rectangle and the pivot a fraction of the node's own.
    // The last value is sizeDelta, which is the whole size only where both anchors agree.
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec2 expectPosition, expectSize;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class RectPlacementTest : public InterfaceFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacementTest, PlacesTheRectangleInTheCanvas) {
    const PlacementCase& c = GetParam();
    auto& rect = canvasNode->AddChild("Node").AddComponent<RectTransform>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.position;
    rect.sizeDelta = c.size;
    ExpectRect(rect.CanvasRect(), c.expectPosition, c.expectSize);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RectPlacementTest,
    ::testing::Values(
        PlacementCase{"CentredFixedSize",
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {10, 20},
                      {200, 100},
                      {450, 930},
                      {200, 100}},
        PlacementCase{
            "TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {100, 100}, {940, 1780}, {100, 100}},
        PlacementCase{
            "StretchedWithInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50}, {1040, 1820}},
        PlacementCase{
            "TopBarAcrossTheWidth", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 220}, {0, 1700}, {1080, 220}},
        PlacementCase{"InsetPastItsSizeIsEmpty",
                      {0, 0},
                      {1, 1},
                      {0.5f, 0.5f},
                      {0, 0},
                      {-2000, 0},
                      {1000, 0},
                      {-920, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterfaceFixture, ScaleActsAboutThePivotOnTheNodeAndItsChildren) {
    Node& parent = canvasNode->AddChild("Parent");
    parent.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {0, 0}, {400, 400});
    parent.SetLocalScale({2, 2, 1});
    Node& child = Place(parent, "Child", {0, 0}, {100, 100});
    // Unscaled, the parent starts at (340, 760). Twice the distance from its pivot at (540, 960)
    // gives 540 - 2 * 200 = 140 and 960 - 2 * 200 = 560.
    ExpectRect(RectTransform::CanvasRectOf(parent), {140, 560}, {800, 800});
    // The child keeps its place in the parent's corner, twice the size.
    ExpectRect(RectTransform::CanvasRectOf(child), {140, 560}, {200, 200});
    // Its own layout rectangle stays unscaled: a row inside lays out in these units.
    ExpectRect(RectTransform::LayoutRectOf(child), {340, 760}, {100, 100});

    // About a corner pivot, the corner stays put.
    Node& corner = canvasNode->AddChild("Corner");
    // The pivot follows the anchor given to SetFixed, here the lower-left corner, so shrinking
    // moves only the other edges.
    corner.AddComponent<RectTransform>().SetFixed({0, 0}, {100, 100}, {200, 200});
    corner.SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(RectTransform::CanvasRectOf(corner), {100, 100}, {100, 100});

    // A mirrored node covers the same rectangle.
    parent.SetLocalScale({-1, 1, 1});
    // The size must come out positive, or the Contains check below would fail for a point in the
    // middle.
    ExpectRect(RectTransform::CanvasRectOf(parent), {340, 760}, {400, 400});
    EXPECT_TRUE(RectTransform::CanvasRectOf(parent).Contains({540, 960}));
}

TEST_F(InterfaceFixture, NodesWithoutARectangleFillTheirParent) {
    Node& panel = Place(*canvasNode, "Panel", {100, 200}, {300, 400});
    Node& plain = panel.AddChild("Plain");
    ExpectRect(RectTransform::CanvasRectOf(plain), {100, 200}, {300, 400});
    // The canvas is found by going up through the parents, past nodes that have no rectangle.
    EXPECT_EQ(RectTransform::CanvasOf(plain), canvas);
}

struct RowCase {
    const char* name;
    HorizontalLayout::Alignment alignment;
    // In the order left, right, top, bottom.
    glm::vec4 padding;
    // Left edges measured from the row's own left edge, as expectBottom is from its bottom.
    std::vector<float> expectLeft;
    float expectBottom;
};

void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.name;
}

class RowLayoutTest : public InterfaceFixture, public ::testing::WithParamInterface<RowCase> {};

// A row 1000 × 300 at (40, 100) with three 200 × 100 cells 50 apart (the middle one
// hidden in the second half), centred vertically inside the padding.
TEST_P(RowLayoutTest, PlacesActiveChildrenLeftToRight) {
    const RowCase& c = GetParam();
    Node& rowNode = Place(*canvasNode, "Row", {40, 100}, {1000, 300});
    auto& row = rowNode.AddComponent<HorizontalLayout>();
    row.spacing = 50;
    row.alignment = c.alignment;
    row.padding = c.padding;
    std::vector<Node*> cells;
    for (int i = 0; i < 3; ++i) {
        Node& cell = rowNode.AddChild("Cell" + std::to_string(i));
        cell.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {0, 0}, {200, 100});
        cells.push_back(&cell);
    }
    // A pulsing cell does not move its neighbours.
    cells[0]->SetLocalScale({1.3f, 1.3f, 1});
    row.Apply();
    std::vector<float> left;
    for (Node* cell : cells) {
        // Undone before measuring, because CanvasRectOf includes the scale and would put this
        // cell's left edge 30 too far left.
        cell->SetLocalScale({1, 1, 1});
        const Rect rect = RectTransform::CanvasRectOf(*cell);
        left.push_back(rect.position.x - 40);
        EXPECT_NEAR(rect.position.y - 100, c.expectBottom, 1e-3f);
    }
    // Fatal, so the loop below cannot index past the shorter list.
    ASSERT_EQ(left.size(), c.expectLeft.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_NEAR(left[i], c.expectLeft[i], 1e-3f) << "cell " << i;
    }

    cells[1]->SetActive(false);
    row.Apply();
    const float first = RectTransform::CanvasRectOf(*cells[0]).position.x;
    // One width and one gap, 200 + 50 = 250. Had the hidden cell kept its slot it would be 500.
    // The distance is compared and not the position, because the alignments start the row at
    // different places.
    EXPECT_NEAR(RectTransform::CanvasRectOf(*cells[2]).position.x - first, 250.0f, 1e-3f);
}

// The cells need 3 * 200 + 2 * 50 = 700 of 1000, so 300 is spare: none of it goes before the first
// cell for Left, half for Centre, all for Right. With 100 padded on the right, Centre halves 900 -
// 700 and starts at 100. Vertically, 60 of top padding leaves 240, so a cell 100 high starts at
// 120 - 50 = 70.
INSTANTIATE_TEST_SUITE_P(
    Table, RowLayoutTest,
    ::testing::Values(
        RowCase{"Left", HorizontalLayout::Alignment::Left, {0, 0, 0, 0}, {0, 250, 500}, 100},
        RowCase{"Centre", HorizontalLayout::Alignment::Center, {0, 0, 0, 0}, {150, 400, 650}, 100},
        RowCase{"Right", HorizontalLayout::Alignment::Right, {0, 0, 0, 0}, {300, 550, 800}, 100},
        RowCase{"PaddedLeftAndTop", HorizontalLayout::Alignment::Left, {30, 0, 60, 0}, {30, 280, 530}, 70},
        RowCase{
            "PaddedRightCentre", HorizontalLayout::Alignment::Center, {0, 100, 0, 40}, {100, 350, 600}, 120}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
