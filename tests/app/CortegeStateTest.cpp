// `fenwold sim` reports the cortege: in the lobby the preview at the saved tier, with no
// overlay labels shown.

#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>

#include <string>

using namespace Fenwold::Testing;

namespace {

class CortegeState : public SimTest {
protected:
    // Runs `fenwold sim` on `script`; its first output line as JSON.
    Json FirstState(const std::string& script) const {
        const SimRun run = Sim(script);
        EXPECT_EQ(run.code, 0) << run.err;
        return run.states.empty() ? Json() : run.states[0];
    }
};

} // namespace

TEST_F(CortegeState, TheLobbyReportsThePreviewAtTheSavedTierAndNoOverlays) {
    WriteSave(R"({"levelNumber":0,"fakeLevelNumber":1,"cortegeLevel":5,"cortegeHealth":1,"armyCount":5,)"
              R"("meleeBought":5,"tutorialPassed":true})");
    const Json state = FirstState("state\n");
    ASSERT_TRUE(state.contains("cortege")) << state.dump();
    const Json& cortege = state["cortege"];
    EXPECT_EQ(cortege["tier"], 1);
    EXPECT_EQ(cortege["armour"], 1);
    EXPECT_EQ(cortege["alive"], true);
    EXPECT_EQ(cortege["health"], 0); // the lobby preview keeps no health
    ASSERT_TRUE(cortege["position"].is_array());
    EXPECT_EQ(cortege["position"].size(), 3u);
    EXPECT_EQ(state["overlays"], Json::array());
}
