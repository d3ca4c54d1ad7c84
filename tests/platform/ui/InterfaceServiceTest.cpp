/*
 * Sends presses, moves and taps to the interface service and checks whether a button, a joystick
 * or the scene receives them. Pointer calls come first, then a frame, then the checks; TapAt does
 * the first two together. Button clicks collect by name in one list and what the interface leaves
 * alone collects in another, so a tap that went to the wrong place shows in one of them. Positions
 * are canvas units with (0, 0) at the lower left, which equal pixels unless a test changes the
 * canvas's pixel rectangle.
 */
#include "InterfaceFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

using namespace Fenwold;
using Fenwold::Testing::InterfaceFixture;

namespace {

using Strings = std::vector<std::string>;

TEST_F(InterfaceFixture, ATapOnAButtonClicksItOnceAndNeverReachesTheScene) {
    AddButton(*canvasNode, "Play", {100, 100}, {200, 100});
    // The button spans x 100 to 300 and y 100 to 200, so this point is inside it and (500, 500)
    // below is not.
    TapAt({150, 150});
    EXPECT_EQ(clicks, Strings{"Play"});
    EXPECT_TRUE(sceneEvents.empty());
    TapAt({500, 500});
    EXPECT_EQ(clicks, Strings{"Play"});
    // Fatal, since the two lines below index the list. One tap on the scene makes a Down and an
    // Up.
    ASSERT_EQ(sceneEvents.size(), 2u);
    EXPECT_EQ(sceneEvents[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(sceneEvents[1].type, PointerEvent::Type::Up);
}

TEST_F(InterfaceFixture, LaterSiblingsAndChildrenCoverWhatIsDrawnBeforeThem) {
    Button& back = AddButton(*canvasNode, "Back", {0, 0}, {400, 400});
    // Placed in the lower-left corner of Back, covering 0 to 100 both ways, while Front covers 200
    // to 600. Each tap below thus has a different topmost button.
    AddButton(back.node(), "Child", {0, 0}, {100, 100});
    AddButton(*canvasNode, "Front", {200, 200}, {400, 400});
    TapAt({50, 50});   // child over its parent
    TapAt({300, 300}); // later sibling over the earlier one and its child
    TapAt({150, 150}); // the parent where nothing covers it
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(clicks, (Strings{"Child", "Front", "Back"}));
}

// One button "Below" and, over the same rectangle, a node "Above" set up by each case.
struct CoverCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table may capture nothing.
    void (*setUp)(Node& above);
    const char* clicked; // "" for none
    bool reachesScene;
};

void PrintTo(const CoverCase& c, std::ostream* out) {
    *out << c.name;
}

class CoverTest : public InterfaceFixture, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverTest, TheTopmostGraphicThatCatchesTapsDecides) {
    const CoverCase& c = GetParam();
    // A picture over the whole canvas that lets taps through, so "reaches the scene" means
    // nothing of the interface took it.
    Node& backdrop = canvasNode->AddChild("Backdrop");
    // Added first and so drawn below both others.
    backdrop.AddComponent<Image>().raycastTarget = false;
    AddButton(*canvasNode, "Below", {100, 100}, {300, 300});
    Node& above = Place(*canvasNode, "Above", {100, 100}, {300, 300});
    // Runs after Above has been added as the last sibling, so whatever the case puts on it lies
    // over Below.
    c.setUp(above);
    // The centre of both rectangles, which span 100 to 400.
    TapAt({250, 250});
    // "" has to become an empty list: Strings{""} would hold one empty name and never match.
    EXPECT_EQ(clicks, c.clicked[0] ? Strings{c.clicked} : Strings{});
    EXPECT_EQ(!sceneEvents.empty(), c.reachesScene);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CoverTest,
    ::testing::Values(
        CoverCase{"AnImageWithoutAButtonTakesTheTap", [](Node& n) { n.AddComponent<Image>(); }, "", false},
        CoverCase{"AnImageThatCatchesNoTapsLetsItThrough",
                  [](Node& n) { n.AddComponent<Image>().raycastTarget = false; }, "Below", false},
        CoverCase{"ADisabledImageLetsItThrough", [](Node& n) { n.AddComponent<Image>().SetEnabled(false); },
                  "Below", false},
        CoverCase{"AHiddenNodeLetsItThrough",
                  [](Node& n) {
                      n.AddComponent<Image>();
                      // The image is still there and enabled; hiding the node alone takes it out
                      // of the test.
                      n.SetActive(false);
                  },
                  "Below", false},
        CoverCase{"ALabelCatchesNoTapsByDefault", [](Node& n) { n.AddComponent<Text>().text = "PLAY"; },
                  "Below", false},
        CoverCase{"AButtonSwitchedOffStillTakesTheTap",
                  [](Node& n) {
                      n.AddComponent<Image>();
                      // The image catches the tap whether or not the button answers, so a button
                      // switched off still shields what is under it.
                      n.AddComponent<Button>().interactable = false;
                  },
                  "", false},
        CoverCase{"AGroupThatBlocksNoRaycastsLetsItThrough",
                  [](Node& n) {
                      n.AddComponent<CanvasGroup>().blocksRaycasts = false;
                      // The group's setting has to reach this child. With no rectangle of its own
                      // the child fills Above, so it lies under the tap.
                      n.AddChild("Picture").AddComponent<Image>();
                  },
                  "Below", false},
        CoverCase{"AGroupNotInteractableSilencesItsButtons",
                  [](Node& n) {
                      // Unlike blocksRaycasts, this setting leaves the pictures catching taps: the
                      // tap ends at Inner and reaches neither Below nor the scene.
                      n.AddComponent<CanvasGroup>().interactable = false;
                      Node& child = n.AddChild("Inner");
                      child.AddComponent<Image>();
                      child.AddComponent<Button>();
                  },
                  "", false},
        CoverCase{"NothingAboveAndTheButtonBelowGetsIt", [](Node&) {}, "Below", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterfaceFixture, AGraphicWithoutAHandlerPassesTheTapToTheButtonAboveIt) {
    Node& button = AddButton(*canvasNode, "Card", {0, 0}, {400, 400}).node();
    // With the card's own picture out of play, only the caption can catch a tap for it.
    button.GetComponent<Image>()->raycastTarget = false;
    Node& caption = Place(button, "Caption", {0, 0}, {400, 100});
    // Switched on here because a label catches no taps by default. The label handles no click
    // itself, so the tap goes up to the button on its parent.
    caption.AddComponent<Text>().raycastTarget = true;
    TapAt({200, 50});
    TapAt({200, 300}); // only the caption catches taps
    EXPECT_EQ(clicks, Strings{"Card"});
    // Both events come from the second tap, at y 300 above the caption's 100: a button's rectangle
    // catches nothing without a graphic that does.
    EXPECT_EQ(sceneEvents.size(), 2u);
}

TEST_F(InterfaceFixture, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    AddButton(*canvasNode, "A", {0, 0}, {100, 100});
    AddButton(*canvasNode, "B", {200, 0}, {100, 100});
    ui->PointerDown({50, 50});
    // Dragged from A onto B. Neither gets a click, and the release is not passed on to the scene.
    ui->PointerMove({250, 50});
    ui->PointerUp({250, 50});
    // Begun on the scene, it stays the scene's even when it ends on a button.
    ui->PointerDown({500, 500});
    ui->PointerUp({50, 50});
    Frame();
    EXPECT_TRUE(clicks.empty());
    // Just the Down and Up of the press begun at (500, 500), so the drag from A to B sent the
    // scene nothing.
    ASSERT_EQ(sceneEvents.size(), 2u);
    EXPECT_EQ(sceneEvents[1].type, PointerEvent::Type::Up);
    // A button hidden between press and release gets no click, and one shown again later
    // answers normally.
    Node& a = canvasNode->Find("A") ? *canvasNode->Find("A") : *canvasNode;
    ui->PointerDown({50, 50});
    // Keeps the press and the hiding in different frames, so A is hidden while it is held.
    Frame();
    a.SetActive(false);
    ui->PointerUp({50, 50});
    Frame();
    a.SetActive(true);
    // The only click in the list below comes from this tap, so the broken press left nothing
    // behind that blocks or repeats it.
    TapAt({50, 50});
    EXPECT_EQ(clicks, Strings{"A"});
}

TEST_F(InterfaceFixture, HandlersRunInOrderOnTheListTakenWhenTheTapArrived) {
    Button& button = AddButton(*canvasNode, "Button", {0, 0}, {100, 100});
    Node& other = scene->CreateRoot("Listener");
    // Used only as the owner of a handler; it lives on another root so that it can be destroyed
    // while the button stays.
    auto& owner = other.AddComponent<Image>();
    const Ref<Node> listener(&other);
    bool first = true;
    button.onClick.Add([&] {
        clicks.push_back("second");
        // True on the first tap alone. Without the flag, each tap would add another "late" handler
        // and destroy the listener again.
        if (std::exchange(first, false)) {
            // Added now: runs from the next tap.
            button.onClick.Add([&] { clicks.push_back("late"); });
            // Its owner destroyed now: skipped at once.
            scene->Destroy(listener.Get());
        }
    });
    // Bound to the owner, so it lapses when the owner is destroyed, even in the middle of a click.
    button.onClick.Add(&owner, [&] { clicks.push_back("owned"); });
    button.onClick.Add([&] { clicks.push_back("last"); });
    TapAt({50, 50});
    // "Button" comes from the handler that AddButton adds first. "owned" was still due when its
    // owner went, and is skipped.
    EXPECT_EQ(clicks, (Strings{"Button", "second", "last"}));
    clicks.clear();
    TapAt({50, 50});
    EXPECT_EQ(clicks, (Strings{"Button", "second", "last", "late"}));
}

TEST_F(InterfaceFixture, AHandlerMayDestroyItsButtonAndTheNextTapFallsThrough) {
    Button& button = AddButton(*canvasNode, "Once", {0, 0}, {100, 100});
    // Runs after the counting handler, so the click is recorded before the button goes. The click
    // must survive the loss of the button it is working on.
    button.onClick.Add([&] { scene->Destroy(&button.node()); });
    TapAt({50, 50});
    TapAt({50, 50});
    EXPECT_EQ(clicks, Strings{"Once"});
    // Both events belong to the second tap; the first was taken by the button although it was gone
    // afterwards.
    EXPECT_EQ(sceneEvents.size(), 2u);
}

TEST_F(InterfaceFixture, TapsAreInPixelsOfTheScaledCanvas) {
    // A half-size phone screen drawn 100 px from the left of the window.
    canvas->SetPixelRect({{100, 0}, {540, 960}});
    AddButton(*canvasNode, "Corner", {980, 1820}, {100, 100}); // the top right of the canvas
    // Tap is called directly because TapAt would convert from canvas units. At scale 0.5, (630 -
    // 100) / 0.5 = 1060 and 950 / 0.5 = 1900, inside the button.
    ui->Tap({100 + 530, 950});
    Frame();
    ui->Tap({100 + 480, 900}); // just outside it: (960, 1800) in canvas units
    Frame();
    EXPECT_EQ(clicks, Strings{"Corner"});
}

TEST_F(InterfaceFixture, LaterAndHigherCanvasesAreOnTop) {
    AddButton(*canvasNode, "First", {0, 0}, {100, 100});
    Node& second = scene->CreateRoot("Second");
    Canvas& secondCanvas = second.AddComponent<Canvas>();
    AddButton(second, "Second", {0, 0}, {100, 100});
    TapAt({50, 50});
    // With equal orders the later root won above; now 1 beats 0 and the first canvas is on top.
    canvas->sortingOrder = 1;
    TapAt({50, 50});
    secondCanvas.SetEnabled(false);
    // Back to equal orders, where Second would win again if a disabled canvas still counted.
    canvas->sortingOrder = 0;
    TapAt({50, 50});
    EXPECT_EQ(clicks, (Strings{"Second", "First", "First"}));
}

// Only canvases a walk of the scene reaches count: live, not inside another live canvas,
// not in a template, not destroyed; in the order of their roots (not of their making),
// then by sortingOrder.
TEST_F(InterfaceFixture, CanvasesAreTheLiveTopmostOnesInSceneOrderThenBySortingOrder) {
    // Its root is made here but its canvas last of all, below. It still comes before Inner, so the
    // order follows the roots.
    Node& late = scene->CreateRoot("Late");
    Node& holder = scene->CreateRoot("Holder");
    Node& inner = holder.AddChild("Inner");
    inner.AddComponent<Canvas>();
    inner.AddChild("Nested").AddComponent<Canvas>();
    Node& low = scene->CreateRoot("Low");
    low.AddComponent<Canvas>().sortingOrder = -1;
    Node& off = scene->CreateRoot("Off");
    off.AddComponent<Canvas>();
    off.SetActive(false);
    scene->CreateTemplate("Template").AddComponent<Canvas>();
    Node& gone = scene->CreateRoot("Gone");
    gone.AddComponent<Canvas>();
    scene->Destroy(&gone);
    late.AddComponent<Canvas>();

    // Asks anew at each call, and no frame runs between a change and the next check, so the list
    // must match the scene as it is at that moment.
    auto names = [this] {
        Strings found;
        for (const Canvas* c : ui->Canvases()) {
            found.push_back(c->node().name());
        }
        return found;
    };
    // Low leads with -1. The rest share 0 and keep root order, the fixture's "Canvas" being the
    // first root.
    EXPECT_EQ(names(), (Strings{"Low", "Canvas", "Late", "Inner"}));
    // Only the component is switched off and not the node, so the walk goes on to its children and
    // finds Nested.
    inner.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(names(), (Strings{"Low", "Canvas", "Late", "Nested"})) << "the nested one stands alone now";
    off.SetActive(true);
    holder.AddChild("Side").AddComponent<Canvas>();
    EXPECT_EQ(names(), (Strings{"Low", "Canvas", "Late", "Nested", "Side", "Off"}));
    // Moves Inner behind Side within Holder, and Nested moves with it.
    inner.SetAsLastSibling();
    EXPECT_EQ(names(), (Strings{"Low", "Canvas", "Late", "Side", "Nested", "Off"}));
}

TEST_F(InterfaceFixture, RowsArePlacedBeforeTapsAreTested) {
    Node& rowNode = Place(*canvasNode, "Row", {0, 0}, {600, 100});
    rowNode.AddComponent<HorizontalLayout>().alignment = HorizontalLayout::Alignment::Right;
    Node& cell = AddButton(rowNode, "Cell", {0, 0}, {100, 100}).node();
    // Authored in the middle of the row, x 250 to 350. Aligned right in a row 600 wide it belongs
    // at 500 to 600, so the tap at 550 hits only if the row was applied first. The test does not
    // apply it itself.
    cell.GetComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {0, 0}, {100, 100});
    TapAt({550, 50}); // where the row puts it, not where it was authored
    EXPECT_EQ(clicks, Strings{"Cell"});
}

class JoystickTest : public InterfaceFixture {
protected:
    // The base must run first: it makes the canvas that the pad is placed on.
    void SetUp() override {
        InterfaceFixture::SetUp();
        Node& pad = Place(*canvasNode, "Pad", {100, 100}, {400, 400}); // centre (300, 300)
        // The graphic that catches the press for the joystick.
        pad.AddComponent<Image>();
        joystick = &pad.AddComponent<Joystick>();
        joystick->radius = 150;
        Node& handle = pad.AddChild("Handle");
        auto& rect = handle.AddComponent<RectTransform>();
        // Anchored at the pad's centre, so an anchoredPosition of (0, 0) is the rest position.
        rect.SetFixed({0.5f, 0.5f}, {0, 0}, {80, 80});
        joystick->handle = &rect;
    }
    Joystick* joystick = nullptr;
};

TEST_F(JoystickTest, FollowsItsPressWithinTheRadiusAndCentresOnRelease) {
    ui->PointerDown({375, 300});
    Frame();
    EXPECT_TRUE(joystick->pressed());
    // 75 units right of the centre with a radius of 150: 75 / 150 = 0.5.
    EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-5f);
    EXPECT_NEAR(joystick->Vertical(), 0.0f, 1e-5f);
    // Dragged far outside its rectangle, it stays at full tilt in that direction.
    ui->PointerMove({300, 900});
    Frame();
    // 600 units up would be 4 times the radius, and is held to 1. The handle stops at 150 for the
    // same reason.
    EXPECT_NEAR(joystick->Vertical(), 1.0f, 1e-5f);
    EXPECT_NEAR(joystick->handle->anchoredPosition.y, 150.0f, 1e-3f);
    // Another finger taps the scene meanwhile; the joystick keeps its own.
    ui->Tap({900, 1500}, 1);
    Frame();
    // Both are the second finger's. The first finger, though outside the pad, sends the scene
    // nothing.
    EXPECT_EQ(sceneEvents.size(), 2u);
    EXPECT_TRUE(joystick->pressed());
    ui->PointerUp({300, 900});
    Frame();
    EXPECT_FALSE(joystick->pressed());
    EXPECT_EQ(joystick->direction(), glm::vec2(0.0f));
    EXPECT_EQ(joystick->handle->anchoredPosition, glm::vec2(0.0f));
}

TEST_F(JoystickTest, HidingItWhileHeldLetsGoAndTheDeadZoneReadsZero) {
    // A share of the radius: 0.2 * 150 = 30 units.
    joystick->deadZone = 0.2f;
    ui->PointerDown({320, 300}); // 20 units: inside the dead zone of 30
    Frame();
    EXPECT_EQ(joystick->direction(), glm::vec2(0.0f));
    ui->PointerMove({300, 360});
    Frame();
    // 60 / 150 = 0.4. Past the dead zone the value is not stretched to start from zero, so it
    // jumps from 0 to at least 0.2 at the edge.
    EXPECT_NEAR(joystick->Vertical(), 0.4f, 1e-5f);
    joystick->node().SetActive(false);
    // Zero at once, with no frame in between, so code that reads a hidden joystick sees no
    // leftover tilt.
    EXPECT_EQ(joystick->direction(), glm::vec2(0.0f));
    // The finger is still down while the pad is hidden. Neither its move nor its release may bring
    // the press back once the pad is shown again.
    ui->PointerMove({300, 400});
    ui->PointerUp({300, 400});
    Frame();
    joystick->node().SetActive(true);
    EXPECT_FALSE(joystick->pressed());
    EXPECT_EQ(joystick->direction(), glm::vec2(0.0f));
}

} // namespace
