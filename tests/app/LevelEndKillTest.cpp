// `fenwold sim` killed with SIGKILL at every frame around the moments that change the
// player's progress (a level won, a level lost, a purchase, a merge) and started again:
// the record on disk is always the one before or the one after, never a mix, and the next
// start offers offline income for the time away and nothing more.
#include "tests/app/LiveSim.h"
#include "tests/app/SimHarness.h"

#include <algorithm>
#include <functional>
#include <future>
#include <string>
#include <vector>

using namespace Fenwold::Testing;

namespace {

// Coarse frames keep the sweeps short; every frame is still a kill point.
constexpr const char* KillFrameDt = "0.1";
// The restart's clock: 20 minutes after the runs began (within their first minute).
constexpr const char* Later = "2026-12-01T10:20";
// 20 minutes at the starter content's 2 coins a minute.
constexpr const char* TimeAwayIncome = "40";

struct Sweep {
    const char* name;
    // Changes to a new player's record for the save the sweep starts from.
    std::function<void(Json&)> save;
    // Run at once, before the first step.
    const char* prefix;
    // The next line to run, one frame or one tap, from the state the last one left.
    std::function<std::string(const Json& state, int step)> next;
    // The moment the sweep is about.
    std::function<bool(const Json& state, int step)> event;
    // Whether a scene reload back into the lobby follows the event.
    bool reloads;
};

void PrintTo(const Sweep& sweep, std::ostream* out) {
    *out << sweep.name;
}

bool HasButton(const Json& state, const char* button) {
    const Json& buttons = state["buttons"];
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

// Through the end screens as a quick player does: continue, then the next button.
std::string LeaveTheEndScreen(const Json& state, int) {
    for (const char* button :
         {"WinScreen.victoryUI.continueBtn", "WinScreen.nextBtn", "LoseScreen.nextBtn"}) {
        if (HasButton(state, button)) {
            return std::string("tap ") + button;
        }
    }
    return "frames 1";
}

// The record's progress: all of it but the session's own fields.
Json ProgressOf(Json record) {
    for (const char* session : {"lastLoginTime", "legitReload"}) {
        record.erase(session);
    }
    return record;
}

class LevelEndKillTest : public SimTest, public ::testing::WithParamInterface<Sweep> {
protected:
    std::vector<std::string> Args(const fs::path& data, const char* clock) const {
        return {FENWOLD_BINARY,      "sim",        "--data-dir", data.string(), "--clock", clock, "--content",
                FENWOLD_CONTENT_DIR, "--frame-dt", KillFrameDt,  "--script",    "-"};
    }
    // A data folder holding the sweep's starting save.
    fs::path Folder(const std::string& name, const std::string& save) const {
        const fs::path folder = root / name;
        fs::create_directories(folder);
        WriteAll(folder / "save.json", save);
        return folder;
    }

    // What a kill after `lines` leaves, and what the start after it shows.
    struct Kill {
        Json record;
        Json restart;
        std::string error;
    };
    Kill KillAndRestart(int at, const std::string& save, const std::string& lines) const {
        const fs::path folder = Folder("kill-" + std::to_string(at), save);
        Kill kill;
        if (KillAfter(Args(folder, Clock), lines, folder.string() + ".err").is_null()) {
            kill.error = "the run ended before the kill: " + ReadAll(folder.string() + ".err");
            return kill;
        }
        kill.record = Json::parse(ReadAll(folder / "save.json"), nullptr, false);
        LiveSim again(Args(folder, Later), folder.string() + ".restart.err");
        kill.restart = again.State();
        return kill;
    }
};

TEST_P(LevelEndKillTest, EveryKillLeavesTheRecordBeforeOrAfterAndTheRestartPaysOnlyTheTimeAway) {
    const Sweep& sweep = GetParam();
    // The starting save: a new player's record, changed as the sweep needs.
    const SimRun fresh = Sim("save\n");
    ASSERT_EQ(fresh.code, 0) << fresh.err;
    Json start = Json::parse(fresh.out);
    sweep.save(start);
    const std::string save = start.dump();
    fs::remove_all(dataDir);

    // A live run finds the steps and where the event falls among them.
    std::vector<std::string> steps;
    int event = -1;
    int last = -1;
    {
        const fs::path folder = Folder("probe", save);
        LiveSim probe(Args(folder, Clock), folder.string() + ".err");
        Json state = probe.Run(sweep.prefix);
        for (int step = 0; step < 3000 && last < 0; ++step) {
            ASSERT_TRUE(state.is_object()) << ReadAll(folder.string() + ".err");
            steps.push_back(sweep.next(state, step));
            state = probe.Run(steps.back());
            if (event < 0 && sweep.event(state, step)) {
                event = step;
            }
            // Five steps past the event, or past the reload that follows it, end the sweep.
            if (event >= 0 && (!sweep.reloads || (step > event && state["state"] == "READY_TO_PLAY"))) {
                last = step + 5;
            }
        }
        ASSERT_GE(last, 0) << "the sweep's moment never came";
        while (static_cast<int>(steps.size()) <= last) {
            steps.push_back("frames 1");
        }
    }
    ASSERT_GE(event, 5) << "the prefix must leave five steps before the event";

    // A kill after each step from five before the event to the sweep's end.
    auto linesUpTo = [&](int at) {
        std::string lines = sweep.prefix;
        int frames = 0;
        for (int i = 0; i <= at; ++i) {
            if (steps[std::size_t(i)] == "frames 1") {
                ++frames;
                continue;
            }
            if (frames > 0) {
                lines += "\nframes " + std::to_string(frames);
                frames = 0;
            }
            lines += "\n" + steps[std::size_t(i)];
        }
        if (frames > 0) {
            lines += "\nframes " + std::to_string(frames);
        }
        return lines;
    };
    std::vector<int> points;
    for (int at = event - 5; at <= last; ++at) {
        points.push_back(at);
    }
    std::vector<Kill> kills(points.size());
    constexpr std::size_t workers = 4;
    for (std::size_t first = 0; first < points.size(); first += workers) {
        std::vector<std::future<Kill>> running;
        for (std::size_t i = first; i < std::min(points.size(), first + workers); ++i) {
            running.push_back(std::async(std::launch::async, [&, i] {
                return KillAndRestart(points[i], save, linesUpTo(points[i]));
            }));
        }
        for (std::size_t i = 0; i < running.size(); ++i) {
            kills[first + i] = running[i].get();
        }
    }

    const Json before = ProgressOf(kills.front().record);
    const Json after = ProgressOf(kills.back().record);
    ASSERT_NE(before, after) << "the sweep must cross a change of the record";
    bool changed = false;
    for (std::size_t i = 0; i < kills.size(); ++i) {
        const Kill& kill = kills[i];
        SCOPED_TRACE("killed after step " + std::to_string(points[i]) + " (the event at step " +
                     std::to_string(event) + "): " + steps[std::size_t(points[i])]);
        ASSERT_TRUE(kill.error.empty()) << kill.error;
        ASSERT_TRUE(kill.record.is_object());
        const Json progress = ProgressOf(kill.record);
        if (progress == after) {
            changed = true;
        } else {
            EXPECT_EQ(progress, before) << "a mix of the record before and after";
            EXPECT_FALSE(changed) << "back to the record before, after the one after";
        }
        // The next start: an app start, the record as the kill left it, and income for the
        // 20 minutes away.
        const Json& restart = kill.restart;
        ASSERT_TRUE(restart.is_object());
        EXPECT_EQ(restart["state"], "READY_TO_PLAY");
        EXPECT_EQ(restart["coins"], kill.record["coinsCount"]);
        EXPECT_EQ(restart["fakeLevelNumber"], kill.record["fakeLevelNumber"]);
        EXPECT_EQ(restart["arena"], kill.record["arenaCurrent"]);
        EXPECT_EQ(restart["stage"], kill.record["stageCurrent"]);
        EXPECT_EQ(restart["labels"].value("OfflineIncomeWindow.income", "no offline income offered"),
                  TimeAwayIncome);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LevelEndKillTest,
    ::testing::Values(
        // A new player's first level, won with both towers down (the tutorial holds the cortege).
        Sweep{"Win", [](Json&) {},
              "tap ReadyToPlayScreen.tapToPlay\nuntil Move max 30\ntap tower 0\nwait 2\ntap tower 0\nwait 2\n"
              "tap tower 0\nwait 2\ntap tower 0\nwait 2\ntap tower 1\nwait 2\ntap tower 1\nwait 8",
              LeaveTheEndScreen, [](const Json& state, int) { return state["state"] == "WIN"; }, true},
        // A player past the tutorial who never taps: the squads destroy the cortege.
        Sweep{"Lose", [](Json& save) { save["tutorialPassed"] = true; },
              "tap ReadyToPlayScreen.tapToPlay\nuntil Move max 30\nwait 15", LeaveTheEndScreen,
              [](const Json& state, int) { return state["state"] == "LOSE"; }, true},
        Sweep{"Purchase",
              [](Json& save) {
                  save["tutorialPassed"] = true;
                  save["coinsCount"] = 1000;
              },
              "frames 30",
              [](const Json&, int step) {
                  return step == 5 ? std::string("tap ReadyToPlayScreen.cortageHealtBtn")
                                   : std::string("frames 1");
              },
              [](const Json&, int step) { return step == 5; }, false},
        Sweep{"Merge", [](Json& save) { save["tutorialPassed"] = true; }, "frames 30",
              [](const Json&, int step) {
                  return step == 5 ? std::string("drag 0 1") : std::string("frames 1");
              },
              [](const Json&, int step) { return step == 5; }, false}),
    [](const ::testing::TestParamInfo<Sweep>& info) { return std::string(info.param.name); });

} // namespace
