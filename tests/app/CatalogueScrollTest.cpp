// The lobby's creature catalogue as a player at the window meets it, through the real
// `fenwold sim` and only the pointer: opened by a click on its button, dragged with
// press/move/release inside the list the state reports, turned with the wheel. At a 9:16
// and a 3:4 view every card of both chains can be brought wholly into view, each list opens
// at its first card, and nothing dragged goes past either end.
#include "game/support/Saves.h"
#include "platform/support/CaseNames.h"
#include "tests/app/LiveSim.h"
#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

using namespace Fenwold::Testing;

namespace {

const fs::path Shipped = FENWOLD_SHIPPED_CONTENT_DIR;

struct ViewCase {
    std::string name;
    int width;
    int height;
};

void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Point(double x, double y) {
    std::ostringstream text;
    text << x << ' ' << y;
    return text.str();
}

std::string Centre(const Json& rect) {
    return Point(rect[0].get<double>() + 0.5 * rect[2].get<double>(),
                 rect[1].get<double>() + 0.5 * rect[3].get<double>());
}

// The kinds of the cards the list shows whole now.
std::set<std::string> WholeCards(const Json& state) {
    std::set<std::string> whole;
    for (const Json& card : state["cards"]) {
        if (card["whole"].get<bool>()) {
            whole.insert(card["kind"].get<std::string>());
        }
    }
    return whole;
}

class CatalogueScroll : public SimTest, public ::testing::WithParamInterface<ViewCase> {
protected:
    void Start() {
        WriteSave(ThreeMeleeKindsSave);
        sim = std::make_unique<LiveSim>(
            std::vector<std::string>{FENWOLD_BINARY, "sim", "--data-dir", dataDir.string(), "--clock", Clock,
                                     "--content", Shipped.string(), "--script", "-"},
            root / "err.txt");
        state = sim->Run("view " + std::to_string(GetParam().width) + " " +
                         std::to_string(GetParam().height) + "\nframes 5");
        ASSERT_TRUE(state.is_object()) << ReadAll(root / "err.txt");
    }
    // A click at the centre of a button the state reports.
    void Click(const std::string& path) {
        ASSERT_TRUE(state["buttonRects"].contains(path)) << state["buttonRects"].dump();
        state = sim->Run("click " + Centre(state["buttonRects"][path]) + "\nframes 3");
        ASSERT_TRUE(state.is_object()) << ReadAll(root / "err.txt");
    }
    // A drag across the middle of the list by `share` of its width (negative: to the left),
    // in a few moves, as a hand does.
    void Drag(double share) {
        const Json& list = state["catalogue"]["screenRect"];
        const double y = list[1].get<double>() + 0.4 * list[3].get<double>();
        const double from = list[0].get<double>() + list[2].get<double>() * (share < 0 ? 0.8 : 0.2);
        const double by = share * list[2].get<double>();
        std::string lines = "press " + Point(from, y) + "\nframes 1\n";
        for (int step = 1; step <= 4; ++step) {
            lines += "move " + Point(from + by * step / 4.0, y) + "\nframes 1\n";
        }
        lines += "release " + Point(from + by, y) + "\nframes 1";
        state = sim->Run(lines);
        ASSERT_TRUE(state.is_object()) << ReadAll(root / "err.txt");
    }
    // Drags left until the list stops, collecting every card shown whole on the way; then
    // checks the far end shows the last card whole and a further drag changes nothing.
    std::set<std::string> DragToTheEnd() {
        std::set<std::string> seen = WholeCards(state);
        for (int i = 0; i < 12 && state["catalogue"]["scroll"] != state["catalogue"]["scrollMax"]; ++i) {
            Drag(-0.5);
            const std::set<std::string> now = WholeCards(state);
            seen.insert(now.begin(), now.end());
        }
        EXPECT_EQ(state["catalogue"]["scroll"], state["catalogue"]["scrollMax"]);
        EXPECT_TRUE(state["cards"].back()["whole"].get<bool>()) << state["cards"].dump();
        const Json before = state["catalogue"];
        Drag(-0.5);
        EXPECT_EQ(state["catalogue"], before);
        return seen;
    }
    static std::set<std::string> Kinds(const Json& state) {
        std::set<std::string> kinds;
        for (const Json& card : state["cards"]) {
            kinds.insert(card["kind"].get<std::string>());
        }
        return kinds;
    }
    void ExpectAtItsFirstCard() {
        EXPECT_EQ(state["catalogue"]["scroll"], 0);
        ASSERT_FALSE(state["cards"].empty());
        EXPECT_TRUE(state["cards"][0]["whole"].get<bool>()) << state["cards"].dump();
        EXPECT_FALSE(state["cards"].back()["whole"].get<bool>()) << "the list does not overflow here";
    }

    std::unique_ptr<LiveSim> sim;
    Json state;
};

TEST_P(CatalogueScroll, EveryCardOfBothChainsComesWhollyIntoViewByDragging) {
    Start();
    Click("ReadyToPlayScreen.showCreatures");
    ASSERT_EQ(state["windows"], Json::array({"ShowCreaturesWindow"}));
    ASSERT_EQ(state["cards"].size(), 6u);
    ExpectAtItsFirstCard();
    // The list lies inside the window: a drag there is a drag of the list.
    const Json& list = state["catalogue"]["screenRect"];
    EXPECT_GE(list[0].get<int>(), 0);
    EXPECT_LE(list[0].get<int>() + list[2].get<int>(), 1080);
    EXPECT_EQ(DragToTheEnd(), Kinds(state));
    // Dragged back right, it comes to rest at its first card again.
    for (int i = 0; i < 12 && state["catalogue"]["scroll"] != 0; ++i) {
        Drag(0.5);
    }
    ExpectAtItsFirstCard();

    // The other chain opens at its first card, wherever the last one was left.
    Drag(-0.5);
    ASSERT_GT(state["catalogue"]["scroll"].get<int>(), 0);
    Click("ShowCreaturesWindow.rangedBtn");
    EXPECT_EQ(state["cards"][0]["kind"], "Slinger");
    ExpectAtItsFirstCard();
    EXPECT_EQ(DragToTheEnd(), Kinds(state));

    // Closed scrolled and opened again: at its first card.
    Click("ShowCreaturesWindow.exitBtn");
    EXPECT_TRUE(state["windows"].empty());
    Click("ReadyToPlayScreen.showCreatures");
    EXPECT_EQ(state["cards"][0]["kind"], "Militia");
    ExpectAtItsFirstCard();
}

TEST_P(CatalogueScroll, TheWheelOverTheListTurnsItACardANotchAndElsewhereNothing) {
    Start();
    Click("ReadyToPlayScreen.showCreatures");
    const Json list = state["catalogue"]["screenRect"];
    const std::string inside = Centre(list);
    state = sim->Run("wheel " + inside + " 1\nframes 1");
    EXPECT_EQ(state["cards"][0]["screenRect"], nullptr) << "a notch puts the first card out of view";
    EXPECT_TRUE(state["cards"][1]["whole"].get<bool>());
    state = sim->Run("wheel " + inside + " 100\nframes 1");
    EXPECT_EQ(state["catalogue"]["scroll"], state["catalogue"]["scrollMax"]);
    EXPECT_TRUE(state["cards"].back()["whole"].get<bool>());
    // Over the window's title, outside the list: the list stays.
    const Json before = state["catalogue"];
    state = sim->Run("wheel " + Point(540, list[1].get<double>() - 300) + " -100\nframes 1");
    EXPECT_EQ(state["catalogue"], before);
    state = sim->Run("wheel " + inside + " -100\nframes 1");
    ExpectAtItsFirstCard();
}

INSTANTIATE_TEST_SUITE_P(Views, CatalogueScroll,
                         ::testing::Values(ViewCase{"Portrait9x16", 540, 960},
                                           ViewCase{"Tablet3x4", 720, 960}),
                         NameOfCase());

} // namespace
