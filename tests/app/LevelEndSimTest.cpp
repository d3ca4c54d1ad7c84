// A level's end through the real binary: the result is decided once, when the cortege
// reaches the end of its road, and every later step (the stage, the level count, the
// victory panel, the roulette or the penalty panel, the coins) reads that one decision,
// whatever a shell still in flight does afterwards.
#include "tests/app/LiveSim.h"
#include "tests/app/SimHarness.h"

#include <string>
#include <vector>

using namespace Fenwold::Testing;

namespace {

class LevelEndSimTest : public SimTest {
protected:
    // A new save: the first level, tower 1 shot once as it starts (one more shell fells it).
    static constexpr const char* Start = "tap ReadyToPlayScreen.tapToPlay\nuntil Move max 30\ntap tower 1";

    // The frames from the first shot to the end of the road, counted in a live run.
    int FramesToTheEnd() {
        LiveSim sim({FENWOLD_BINARY, "sim", "--data-dir", (root / "probe").string(), "--clock", Clock,
                     "--content", FENWOLD_CONTENT_DIR, "--script", "-"},
                    root / "probe.err");
        Json state = sim.Run(Start);
        int frames = 0;
        while (state.is_object() && state["state"] != "WIN" && frames < 20000) {
            state = sim.Run("frames 1");
            ++frames;
        }
        EXPECT_EQ(state.value("state", ""), "WIN") << ReadAll(root / "probe.err");
        return frames;
    }
};

TEST_F(LevelEndSimTest, AShellInFlightAtTheEndChangesNeitherTheVerdictNorWhatTheEndScreensShowAndPay) {
    const int toTheEnd = FramesToTheEnd();
    ASSERT_GT(toTheEnd, 100);
    // The second shot fired this many frames before the road ends: late ones land after it.
    for (const int before : {15, 20, 25, 30, 40, 54, 90}) {
        SCOPED_TRACE("second shot " + std::to_string(before) + " frames before the end");
        fs::remove_all(dataDir);
        const SimRun run = Sim(std::string(Start) + "\nframes " + std::to_string(toTheEnd - before) +
                               "\ntap tower 1\nuntil WIN max 60\nstate\nwait 5\nstate\n"
                               "tap WinScreen.victoryUI.continueBtn\nstate\nsave\n");
        ASSERT_EQ(run.code, 0) << run.err;
        std::vector<Json> states;
        for (const Json& line : run.states) {
            if (line.is_object() && line.contains("screen")) {
                states.push_back(line);
            }
        }
        ASSERT_EQ(states.size(), 3u);
        const Json& atTheEnd = states[0];
        const Json& panel = states[1];
        const Json& continued = states[2];
        const Json save = run.states.back();
        const int minimum = atTheEnd["captives"]["minimum"];
        const bool counted = atTheEnd["statistics"]["captivesFreed"].get<int>() >= minimum;
        EXPECT_EQ(atTheEnd["result"], counted ? "win" : "win-short");

        // Nothing after the decision moves a figure: no tower falls, no captive is freed.
        EXPECT_EQ(panel["statistics"], atTheEnd["statistics"]);
        // (Where a tower shows on screen is not a figure: the panel covers it.)
        const auto figures = [](Json towers) {
            for (Json& tower : towers) {
                tower.erase("screenRect");
            }
            return towers;
        };
        EXPECT_EQ(figures(panel["towers"]), figures(atTheEnd["towers"]));
        EXPECT_EQ(panel["result"], atTheEnd["result"]);
        EXPECT_EQ(panel["labels"]["WinScreen.victoryUI.midText"],
                  std::to_string(atTheEnd["statistics"]["captivesFreed"].get<int>()));

        // Every step reads the one verdict: the stage, the level, the coins, what continue shows.
        EXPECT_EQ(save["fakeLevelNumber"], counted ? 2 : 1);
        EXPECT_EQ(save["winCount"], counted ? 1 : 0);
        EXPECT_EQ(save["arenaCurrent"], counted ? 1 : 0);
        EXPECT_EQ(save["stageCurrent"], 0);
        const bool roulette = continued["labels"].contains("WinScreen.roulette.costText");
        const bool penalty = continued["labels"].contains("WinScreen/Penalty/Title");
        EXPECT_EQ(roulette, counted);
        EXPECT_EQ(penalty, !counted);
        // A new save holds no coins, and no squad was hit: only a counted win pays.
        EXPECT_EQ(save["coinsCount"].get<int>() > 0, counted) << "the win income is paid when the win counts";
        EXPECT_EQ(continued["coins"], save["coinsCount"]);
    }
}

} // namespace
