// One scripted game on one data folder, with `fenwold sim` killed (SIGKILL) again and again
// at moments through a fight, a purchase, a merge and a level end, and started again on the
// same folder each time: the killed run's record always parses, the next start leaves no
// temporary file, and the record it plays on is never poorer than the last level end or
// purchase that had completed before the kill. The kills land inside a command, a few
// milliseconds after it was sent, so some fall in the middle of a frame or of a write.
#include "tests/app/LiveSim.h"
#include "tests/app/SimHarness.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

using namespace Fenwold::Testing;

namespace {

// Coarse frames keep the game short; each step is still a few frames.
constexpr const char* FrameDt = "0.1";

enum class Moment { Fight, Purchase, Merge, LevelEnd };

const char* Name(Moment moment) {
    switch (moment) {
    case Moment::Fight:
        return "a fight";
    case Moment::Purchase:
        return "a purchase";
    case Moment::Merge:
        return "a merge";
    case Moment::LevelEnd:
        return "a level end";
    }
    return "?";
}

// Where one kill falls: `steps` driver steps after the moment began (0: during the step
// that makes it: the purchase's tap, the merge's drag, the frame that ends the level),
// `micros` after the last command was sent.
struct Kill {
    Moment moment;
    int steps;
    int micros;
};

// In the order the game meets them: the lobby's merges and purchases, a fight, the level's
// end, and round again.
constexpr Kill Kills[] = {
    {Moment::Merge, 0, 0},       {Moment::Merge, 0, 3000},    {Moment::Merge, 1, 500},
    {Moment::Purchase, 0, 0},    {Moment::Purchase, 0, 1500}, {Moment::Purchase, 0, 4000},
    {Moment::Purchase, 1, 200},  {Moment::Fight, 4, 1000},    {Moment::Fight, 20, 2000},
    {Moment::LevelEnd, 0, 0},    {Moment::LevelEnd, 0, 2000}, {Moment::LevelEnd, 1, 1000},
    {Moment::LevelEnd, 2, 500},  {Moment::LevelEnd, 3, 3000}, {Moment::LevelEnd, 5, 0},
    {Moment::Merge, 0, 1000},    {Moment::Purchase, 0, 2500}, {Moment::Fight, 10, 4000},
    {Moment::LevelEnd, 1, 5000}, {Moment::LevelEnd, 4, 1500},
};

bool Has(const Json& list, const std::string& value) {
    return list.is_array() && std::find(list.begin(), list.end(), value) != list.end();
}

// The drag onto the first pair of equal creatures on the board that was not refused
// before (the top tier does not merge), or nothing.
std::optional<std::string> MergeDrag(const Json& board, const std::set<std::string>& refused) {
    for (std::size_t a = 0; board.is_array() && a < board.size(); ++a) {
        for (std::size_t b = a + 1; b < board.size(); ++b) {
            const std::string drag = "drag " + std::to_string(b) + " " + std::to_string(a);
            if (board[a].is_string() && board[a] == board[b] && !refused.contains(drag)) {
                return drag;
            }
        }
    }
    return std::nullopt;
}

// The next command a quick player would make from `state`, and the moment it makes.
struct Step {
    std::string command;
    std::optional<Moment> moment;
};

Step Next(const Json& state, const std::set<std::string>& refused) {
    const Json& buttons = state["buttons"];
    const std::string game = state.value("state", "");
    if (game == "WIN" || game == "LOSE") {
        for (const char* button :
             {"WinScreen.roulette.stopBtn", "WinScreen.victoryUI.continueBtn", "WinScreen.nextBtn",
              "LoseScreen.roulette.stopBtn", "LoseScreen.nextBtn"}) {
            if (Has(buttons, button)) {
                return {std::string("tap ") + button, std::nullopt};
            }
        }
        return {"frames 2", std::nullopt};
    }
    if (game == "READY_TO_PLAY") {
        // A window over the lobby (the offline income) is closed by its first button.
        for (const auto& window : state["windows"]) {
            for (const auto& button : buttons) {
                if (button.get<std::string>().starts_with(window.get<std::string>() + ".")) {
                    return {"tap " + button.get<std::string>(), std::nullopt};
                }
            }
        }
        if (const auto drag = MergeDrag(state["board"], refused)) {
            return {*drag, Moment::Merge};
        }
        const Json& prices = state["prices"];
        const int coins = state.value("coins", 0);
        for (const auto& [price, button] : {std::pair{"health", "ReadyToPlayScreen.cortageHealtBtn"},
                                            {"damage", "ReadyToPlayScreen.cortageDamageBtn"},
                                            {"army", "ReadyToPlayScreen.armyTierUpgradeBtn"}}) {
            if (prices.contains(price) && prices[price].is_number() && prices[price].get<int>() <= coins &&
                Has(buttons, button)) {
                return {std::string("tap ") + button, Moment::Purchase};
            }
        }
        if (Has(buttons, "ReadyToPlayScreen.tapToPlay")) {
            return {"tap ReadyToPlayScreen.tapToPlay", std::nullopt};
        }
        return {"frames 2", std::nullopt};
    }
    if (game == "Move" || game == "ON") {
        // Towers first, one tap a step, then the first squad; a fight either way.
        const Json& towers = state["towers"];
        for (std::size_t i = 0; towers.is_array() && i < towers.size(); ++i) {
            if (!towers[i].value("fallen", true)) {
                return {"tap tower " + std::to_string(i) + "\nframes 2", Moment::Fight};
            }
        }
        if (state["squads"].is_array() && !state["squads"].empty()) {
            return {"tap squad 0\nframes 2", Moment::Fight};
        }
        return {"frames 3", Moment::Fight};
    }
    return {"frames 2", std::nullopt};
}

// The record's lasting progress: the levels played and everything bought.
constexpr const char* ProgressFields[] = {
    "fakeLevelNumber", "winCount",    "loseCount",    "cortegeHealth",    "cortegeLevel",      "cortegePower",
    "armyLevel",       "meleeBought", "rangedBought", "lastUpgradeMelee", "lastUpgradeShooter"};

std::vector<long long> Progress(const Json& record) {
    std::vector<long long> progress;
    for (const char* field : ProgressFields) {
        progress.push_back(record.value(field, 0LL));
    }
    return progress;
}

// Why `after` is poorer than `before`, or nothing: a field of progress lower, or the same
// progress with fewer coins.
std::optional<std::string> Poorer(const Json& after, const Json& before) {
    const std::vector<long long> a = Progress(after);
    const std::vector<long long> b = Progress(before);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] < b[i]) {
            return std::string(ProgressFields[i]) + " " + std::to_string(a[i]) + " < " + std::to_string(b[i]);
        }
    }
    if (a == b && after.value("coinsCount", 0LL) < before.value("coinsCount", 0LL)) {
        return "coinsCount " + std::to_string(after.value("coinsCount", 0LL)) + " < " +
               std::to_string(before.value("coinsCount", 0LL)) + " with nothing gained";
    }
    return std::nullopt;
}

class KillSweepTest : public SimTest {
protected:
    std::vector<std::string> Args() const {
        return {FENWOLD_BINARY, "sim",   "--data-dir", dataDir.string(),
                "--clock",      Clock,   "--content",  FENWOLD_CONTENT_DIR,
                "--frame-dt",   FrameDt, "--script",   "-"};
    }
    // The stored record, or null when save.json is missing or not a JSON object of 26 keys.
    Json Stored() const {
        Json record = Json::parse(ReadAll(dataDir / "save.json"), nullptr, false);
        return record.is_object() && record.size() == 26 ? record : Json();
    }
    std::vector<std::string> TemporaryFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dataDir)) {
            if (entry.path().filename().string().find(".tmp") != std::string::npos) {
                found.push_back(entry.path().filename().string());
            }
        }
        return found;
    }
};

TEST_F(KillSweepTest, EveryKillLeavesARecordNoPoorerThanTheLastLevelEndOrPurchase) {
    // A player past the tutorial with coins to spend and a board with pairs to merge.
    const SimRun fresh = Sim("save\n");
    ASSERT_EQ(fresh.code, 0) << fresh.err;
    Json start = Json::parse(fresh.out);
    for (const char* flag : {"tutorialStarted", "tutorialMerged", "tutorialPurchased", "tutorialPassed"}) {
        start[flag] = true;
    }
    start["coinsCount"] = 900;
    start["levelNumber"] = 1;
    start["fakeLevelNumber"] = 2;
    WriteSave(start.dump());

    // The stored record after the last level end or purchase that completed.
    Json floor = Stored();
    ASSERT_FALSE(floor.is_null());
    const fs::path errFile = root / "err.txt";
    int restarts = 0;
    for (const Kill& kill : Kills) {
        SCOPED_TRACE(std::string("kill ") + std::to_string(restarts + 1) + " at " + Name(kill.moment) + ", " +
                     std::to_string(kill.steps) + " steps and " + std::to_string(kill.micros) + " us in");
        LiveSim sim(Args(), errFile);
        Json state = sim.State();
        ASSERT_TRUE(state.is_object()) << "the restart did not come up: " << ReadAll(errFile);
        if (restarts > 0) {
            EXPECT_EQ(TemporaryFiles(), std::vector<std::string>()) << "left after the restart";
            const Json record = Stored();
            ASSERT_FALSE(record.is_null())
                << "the restart's record does not parse: " << ReadAll(dataDir / "save.json");
            if (const auto poorer = Poorer(record, floor)) {
                ADD_FAILURE() << "the restart's record is poorer than the last level end or purchase: "
                              << *poorer << "\nrestart: " << record.dump() << "\nfloor:   " << floor.dump();
            }
        }

        // Play on until the moment, then the kill, a few microseconds into the next command.
        int since = -1;
        std::set<std::string> refused;
        Step step = Next(state, refused);
        for (int n = 0; n < 3000; ++n) {
            if (step.moment == kill.moment && since < 0) {
                since = 0;
            }
            if (since == kill.steps) {
                break;
            }
            const std::string game = state.value("state", "");
            const Json board = state["board"];
            state = sim.Run(step.command);
            ASSERT_TRUE(state.is_object())
                << "the run ended at `" << step.command << "`: " << ReadAll(errFile);
            // A level end is met when the state first reads WIN or LOSE.
            const std::string now = state.value("state", "");
            if (kill.moment == Moment::LevelEnd && since < 0 && game != now &&
                (now == "WIN" || now == "LOSE")) {
                since = 0;
            } else if (since >= 0) {
                ++since;
            }
            const Json record = Stored();
            ASSERT_FALSE(record.is_null()) << "after `" << step.command << "`";
            if (Progress(record) != Progress(floor)) {
                floor = record;
            }
            if (step.moment == Moment::Merge && state["board"] == board) {
                refused.insert(step.command);
            }
            step = Next(state, refused);
            if (since == kill.steps) {
                break;
            }
        }
        ASSERT_EQ(since, kill.steps) << Name(kill.moment) << " never came";

        std::thread killer([&sim, micros = kill.micros] {
            std::this_thread::sleep_for(std::chrono::microseconds(micros));
            sim.Kill();
        });
        sim.Run(step.command + "\nframes 20");
        killer.join();
        ++restarts;

        const Json killed = Stored();
        ASSERT_FALSE(killed.is_null())
            << "the killed run's record does not parse: " << ReadAll(dataDir / "save.json");
        if (const auto poorer = Poorer(killed, floor)) {
            ADD_FAILURE() << "the killed run's record is poorer than the last level end or purchase: "
                          << *poorer;
        }
    }

    // The last start on the folder.
    const SimRun last = Sim("save\n");
    ASSERT_EQ(last.code, 0) << last.err;
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>());
    const Json record = Json::parse(last.out, nullptr, false);
    ASSERT_TRUE(record.is_object()) << last.out;
    EXPECT_EQ(Poorer(record, floor), std::nullopt);
    // The game moved on through the kills: levels were played and upgrades bought.
    EXPECT_GT(record["winCount"].get<int>() + record["loseCount"].get<int>(), 0);
    EXPECT_GT(record["cortegeHealth"].get<int>() + record["cortegePower"].get<int>() +
                  record["armyLevel"].get<int>(),
              0);
}

} // namespace
