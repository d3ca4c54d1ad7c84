/*
 * Plays the coin volley in the booted interface, then checks the messages the layout parser gives
 * for broken fields. The flight test compares the volley's end with the counter icon on screen and
 * steps frames until the sequence ends. The error table needs no scene: a case parses ui.json
 * afresh, breaks one spot in memory, dumps the result to text and looks for its message among the
 * parser's errors.
 */
#include "game/content/UiLayoutJson.h"
#include "game/ui/CoinsAnimations.h"
#include "game/ui/CoinsGroupAnimations.h"
#include "game/ui/ContinueBtn.h"
#include "game/ui/InterfaceSceneFixture.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/UI_Animation.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

using Json = nlohmann::ordered_json;

class CoinsOwner : public ComponentOf<CoinsOwner> {};

// The shipped interface: a coin volley flies to the coin counter.
class CoinsFlightTest : public InterfaceSceneFixture {
protected:
    // The centre is the rect's position plus half its size: a rect at (10, 20) sized (40, 40)
    // gives (30, 40) on the canvas. CanvasToScreen then brings it into the space the coins'
    // positions are compared in.
    glm::vec2 CounterIcon() const {
        const Node* icon = ui->GetScreen<ReadyToPlayScreen>()->node().Find("TopBar/Coins/Icon");
        const Rect r = RectTransform::CanvasRectOf(*icon);
        return RectTransform::CanvasOf(*icon)->CanvasToScreen(r.position + 0.5f * r.size);
    }
};

TEST_F(CoinsFlightTest, TheShippedVolleyFliesFromAScreenPointToTheCoinCounterAndHidesItsCoins) {
    Boot();
    CoinsGroupAnimations* group = scene->FindObjectOfType<CoinsGroupAnimations>();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->endPosition());
    ASSERT_GE(group->coins().size(), 5u);
    const glm::vec3 end = CoinsAnimations::PositionOf(*group->endPosition());
    EXPECT_NEAR(glm::distance(glm::vec2(end), CounterIcon()), 0.0f, 1.0f) << "the coins land on the counter";
    for (const Ref<CoinsAnimations>& coin : group->coins()) {
        ASSERT_TRUE(coin);
        EXPECT_FALSE(coin->node().activeSelf()) << "coins start hidden";
        EXPECT_FALSE(coin->node().GetComponent<Image>()->raycastTarget) << "a flying coin never eats a tap";
        // Held back at most 0.7, a coin still lands by the volley's end at 2.
        EXPECT_EQ(coin->moveCurveX().Evaluate(1.3f), 1.0f);
        EXPECT_EQ(coin->moveCurveY().Evaluate(1.3f), 1.0f);
    }

    CoinsOwner& owner = scene->CreateRoot("Manager").AddComponent<CoinsOwner>();
    const glm::vec3 start(540.0f, 900.0f, 0.0f);
    const SequenceRunner::Id id = owner.StartSequence(UI_Animation::CoinsAnimations(group, start, 0.1f));
    int landed = 0;
    // 120 frames of 1/60 s make 2 s, so a volley that never ends fails the check below instead of
    // hanging the test.
    for (int frame = 0; frame < 120 && scene->sequences().IsRunning(id); ++frame) {
        Frames(1);
        for (const Ref<CoinsAnimations>& coin : group->coins()) {
            // Adds one per coin and frame: a coin resting on the counter for three frames adds
            // three, so the total is compared with zero and not with the number of coins.
            landed += coin->node().activeInHierarchy() &&
                      glm::distance(CoinsAnimations::PositionOf(coin->node()), end) < 1.0f;
        }
    }
    EXPECT_FALSE(scene->sequences().IsRunning(id)) << "over in about 1.3 s";
    EXPECT_GT(landed, 0);
    // The finished volley leaves its coins hidden at the start point, which is why landings are
    // counted during the flight.
    for (const Ref<CoinsAnimations>& coin : group->coins()) {
        EXPECT_FALSE(coin->node().activeSelf());
        EXPECT_NEAR(glm::distance(CoinsAnimations::PositionOf(coin->node()), start), 0.0f, 1e-2f);
    }
}

// A file that can't be opened reads as empty text, on which the parse throws, so no case goes on
// with an empty layout.
Json ShippedLayout() {
    std::ifstream in(std::filesystem::path(FENWOLD_CONTENT_DIR) / "ui.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
}

Json& CoinsPanel(Json& layout) {
    for (Json& panel : layout["panels"]) {
        if (panel["name"] == "CoinsFlight") {
            return panel;
        }
    }
    throw std::runtime_error("no CoinsFlight panel");
}

// Goes by position, and the first message in the table spells out the same path with panels[0]:
// moving the panel or its children in ui.json means changing both.
Json& FirstCoinFields(Json& layout) {
    return CoinsPanel(layout)["children"][1]["components"][0]["fields"];
}

// `message` may be any part of the error text; `name` becomes the test's suffix, so it must be
// unique in the table and a valid test name.
struct LayoutErrorCase {
    const char* name;
    void (*mutate)(Json& layout);
    const char* message;
};

void PrintTo(const LayoutErrorCase& c, std::ostream* out) {
    *out << c.name;
}

class AnimationLayoutErrorTest : public ::testing::TestWithParam<LayoutErrorCase> {};

TEST_P(AnimationLayoutErrorTest, NamesTheFileTheFieldAndWhatWasExpected) {
    Json layout = ShippedLayout();
    GetParam().mutate(layout);
    UiLayoutJson::Result result = UiLayoutJson::Parse(layout.dump(2), "content/ui.json");
    EXPECT_FALSE(result.Ok());
    std::string all;
    for (const std::string& e : result.errors) {
        all += e + "\n";
    }
    // All errors are searched as one text, so their order and any further errors don't matter.
    EXPECT_NE(all.find(GetParam().message), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnimationLayoutErrorTest,
    ::testing::Values(
        LayoutErrorCase{
            "CurveKeysOutOfOrder",
            [](Json& l) {
                // The times run 0, 1, 0.5: the third key steps back, so the message names key 2
                // and its entry 0, the time.
                FirstCoinFields(l)["_moveCurveX"] = {{0, 0}, {1, 1}, {0.5, 0.5}};
            },
            "content/ui.json: panels[0].children[1].components[0].fields._moveCurveX[2][0]: expected "
            "keys in increasing time order"},
        LayoutErrorCase{"EmptyCurve", [](Json& l) { FirstCoinFields(l)["_moveCurveY"] = Json::array(); },
                        "fields._moveCurveY: expected at least one key [time, value]"},
        LayoutErrorCase{"CurveKeyNotAPair",
                        [](Json& l) {
                            // The outer braces are the curve and the inner ones a single key with
                            // three numbers, hence index 0 in the message.
                            FirstCoinFields(l)["_moveCurveY"] = {{0, 0, 1}};
                        },
                        "fields._moveCurveY[0]: expected a key [time, value]"},
        LayoutErrorCase{"CurveLeftOut", [](Json& l) { FirstCoinFields(l).erase("_moveCurveX"); },
                        "fields._moveCurveX: missing required field of CoinsAnimations"},
        LayoutErrorCase{
            "VolleyCoinWithoutACoin",
            [](Json& l) { CoinsPanel(l)["components"][0]["fields"]["_coinsAnimations"][0] = "End"; },
            "fields._coinsAnimations[0]: expected a node with a CoinsAnimations: \"End\" has none"},
        LayoutErrorCase{"PulseScaleOutOfRange",
                        [](Json& l) {
                            // The inner pairs that begin with a string become an object's fields,
                            // and the outer braces a list of that one component.
                            CoinsPanel(l)["children"][0]["components"] = {
                                {{"kind", "ContinueBtn"}, {"fields", {{"scaleUP", 0}, {"scaleDOWN", 1}}}}};
                        },
                        "panels[0].children[0].components[0].fields.scaleUP: expected a number from 0.01 to "
                        "100, got 0"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
