// The arena screen's HUD through the real `fenwold sim`: the rage meter and its button by
// field path, the captive counter and the road progress bar in `state`.

#include "SimHarness.h"

#include <string>

namespace Fenwold::Testing {
namespace {

class HudSimTest : public SimTest {
protected:
    // The shipped content with a rage meter that fills in half a second of fighting.
    fs::path ContentWithShortRage() const {
        const fs::path content = CopyOfContent();
        // Comments allowed, as the game reads it.
        Json arenas = Json::parse(ReadAll(content / "arenas.json"), nullptr, true, true);
        arenas["rage"] = Json{{"maxValue", 0.5}};
        WriteAll(content / "arenas.json", arenas.dump());
        return content;
    }
};

TEST_F(HudSimTest, TheRageButtonKillsTheFieldAndTheBarFollowsTheRoadToTheEnd) {
    const fs::path content = ContentWithShortRage();
    const std::string rageButton = "tap MoveScreen._rageUIManager._rageButton\n";
    const SimRun sim = Sim("tap ReadyToPlayScreen.tapToPlay\n"
                           "until Move max 20\n"
                           "wait 0.5\n"
                           "state\n" +
                               // Not ready yet: the button takes the tap and does nothing.
                               rageButton +
                               "wait 4\n"
                               "tap squad 0\n"
                               "wait 1\n"
                               "state\n" +
                               rageButton +
                               "wait 1.5\n"
                               "state\n"
                               "tap tower 0\n"
                               "wait 2\n"
                               "tap tower 0\n"
                               "wait 2\n"
                               "state\n"
                               "until WIN max 60\n"
                               "state\n",
                           "--content " + content.string());
    ASSERT_EQ(sim.code, 0) << sim.err;
    std::vector<Json> states;
    for (const Json& state : sim.states) {
        if (state.is_object()) {
            states.push_back(state);
        }
    }
    ASSERT_EQ(states.size(), 5u);

    // The run starts: an empty meter; two towers make a bar of seven, its first element
    // filling as the cortege leaves; the counter shows 0 of the stage's minimum.
    const Json& start = states[0];
    EXPECT_EQ(start["rage"], (Json{{"value", 0.0}, {"ready", false}}));
    const Json& fills = start["progressBar"]["fills"];
    ASSERT_EQ(fills.size(), 7u);
    EXPECT_GT(fills[0].get<double>(), 0.0);
    EXPECT_LT(fills[0].get<double>(), 1.0);
    for (std::size_t i = 1; i < fills.size(); ++i) {
        EXPECT_EQ(fills[i], 0.0) << "element " << i;
    }
    EXPECT_EQ(start["labels"]["MoveScreen._slavesUIManager._slavesFreedomTxt"], "0");
    EXPECT_EQ(start["labels"]["MoveScreen._slavesUIManager._slavesMinimumSaveTxt"], "2");
    EXPECT_FALSE(start["labels"].contains("MoveScreen._rageUIManager._rageText"));

    // Half a second of fighting: the button is ready, its caption shown.
    const Json& charged = states[1];
    EXPECT_EQ(charged["state"], "ON");
    EXPECT_EQ(charged["rage"]["ready"], true);
    EXPECT_GE(charged["rage"]["value"].get<double>(), 0.5);
    EXPECT_EQ(charged["labels"]["MoveScreen._rageUIManager._rageText"], "RAGE!");
    ASSERT_FALSE(charged["squads"].empty());

    // The tap and a second later: every squad on the field is dead, no coin paid for it.
    const Json& after = states[2];
    EXPECT_EQ(after["state"], "Move");
    EXPECT_EQ(after["rage"]["ready"], false);
    EXPECT_LT(after["rage"]["value"].get<double>(), 0.5);
    ASSERT_EQ(after["squads"].size(), charged["squads"].size());
    for (const Json& squad : after["squads"]) {
        EXPECT_EQ(squad["dead"], true);
        EXPECT_EQ(squad["creatures"], 0);
    }
    EXPECT_EQ(after["coins"], charged["coins"]);

    // A fallen tower: half the stage's towers down, its captives counted.
    const Json& fallen = states[3];
    EXPECT_EQ(fallen["progressBar"]["towersDestroyed"], 0.5);
    EXPECT_EQ(fallen["labels"]["MoveScreen._slavesUIManager._slavesFreedomTxt"], "3");

    // At the end of the road every element is full or nearly so.
    const Json& end = states[4];
    EXPECT_EQ(end["state"], "WIN");
    for (const Json& fill : end["progressBar"]["fills"]) {
        EXPECT_GT(fill.get<double>(), 0.85);
    }
}

} // namespace
} // namespace Fenwold::Testing
