// Fights played headless through the real `fenwold sim`, with the shipped scripts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives each test its own directory for the script, the captured output and the game's data. Runs
// within one test share the data, so a save left by one is there for the next until Reset.
class CombatSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps tests that run at the same time out of each other's files.
        _root = fs::temp_directory_path() / ("fenwold-combat-sim-" + std::to_string(std::random_device{}()));
        fs::create_directories(_root / "data");
    }
    void TearDown() override { fs::remove_all(_root); }

    // Runs `script` (a file); the exit code, standard output and standard error.
    int Run(const fs::path& script, std::string& out, std::string& err) {
        // The clock is pinned so that a result does not depend on the day of the run. Output goes
        // to files because std::system hands back only a status.
        const std::string command = std::string(FENWOLD_BINARY) + " sim --data-dir " +
                                    (_root / "data").string() + " --clock 2026-12-01T10:00 --script " +
                                    script.string() + " > " + (_root / "out.txt").string() + " 2> " +
                                    (_root / "err.txt").string();
        const int status = std::system(command.c_str());
        out = Read(_root / "out.txt");
        err = Read(_root / "err.txt");
        // The status packs more than the exit code, so it has to be unpacked. A process ended by a
        // signal has no exit code and gives -1, which matches none of the codes expected here.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int RunText(const std::string& script, std::string& out, std::string& err) {
        // The unnamed stream closes at the end of this statement, so the script is fully on disk
        // before the process reads it.
        std::ofstream(_root / "script.sim") << script;
        return Run(_root / "script.sim", out, err);
    }
    static std::vector<nlohmann::json> States(const std::string& out) {
        std::vector<nlohmann::json> states;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            // A line that is not JSON throws here and fails the test, so this is only for runs
            // whose standard output is states alone.
            states.push_back(nlohmann::json::parse(line));
        }
        return states;
    }
    // A save as a player who went through the tutorial has it: the cortege can fall.
    void PassTheTutorial() {
        // The game prints its own save first, and only one field of it is changed. That way the
        // other fields stay as the game writes them, with their order kept by ordered_json.
        std::string out, err;
        ASSERT_EQ(RunText("save\n", out, err), 0) << err;
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(out);
        record["tutorialPassed"] = true;
        std::ofstream(_root / "data" / "save.json") << record.dump();
    }
    // Puts the data directory back to what SetUp leaves: present but empty.
    void Reset() {
        fs::remove_all(_root / "data");
        fs::create_directories(_root / "data");
    }
    static fs::path Script(const char* name) { return fs::path(FENWOLD_CONTENT_DIR) / name; }

private:
    static std::string Read(const fs::path& file) {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }
    fs::path _root;
};

TEST_F(CombatSimTest, TheWinScriptTapsSquadsAndTowersToAWinThatTheCortegeSurvives) {
    PassTheTutorial();
    std::string out, err;
    ASSERT_EQ(Run(Script("win.sim"), out, err), 0) << err;
    const std::vector<nlohmann::json> states = States(out);
    ASSERT_GE(states.size(), 3u);
    const nlohmann::json& end = states.back();
    EXPECT_EQ(end["state"], "WIN");
    EXPECT_EQ(end["cortege"]["alive"], true);
    EXPECT_GT(end["cortege"]["health"].get<int>(), 0);
    EXPECT_EQ(end["towers"][0]["fallen"], true);
    // Gathered over all the states, since one state that shows it is enough and the last need not.
    bool unitsWentOut = false;
    bool aSquadDied = false;
    for (const nlohmann::json& state : states) {
        if (!state.contains("squads")) {
            continue;
        }
        unitsWentOut = unitsWentOut || state["unitsOut"].get<int>() > 0;
        // A unit is either out or in the cortege, never both or neither: with 2 out, 3 must be
        // left inside.
        EXPECT_EQ(state["unitsOut"].get<int>() + state["unitsInCortege"].get<int>(), 5) << "the pool of five";
        // While the level runs, the cortege's label (the first) shows the units still in it.
        if (state["state"] == "ON" || state["state"] == "Move") {
            ASSERT_FALSE(state["overlays"].empty());
            EXPECT_EQ(state["overlays"][0][1], std::to_string(state["unitsInCortege"].get<int>()));
        }
        for (const nlohmann::json& squad : state["squads"]) {
            aSquadDied = aSquadDied || squad["dead"].get<bool>();
            if (squad["dead"].get<bool>()) {
                EXPECT_EQ(squad["health"], 0);
                EXPECT_EQ(squad["creatures"], 0);
            }
        }
    }
    EXPECT_TRUE(unitsWentOut);
    EXPECT_TRUE(aSquadDied);
    EXPECT_GT(end["coins"].get<int>(), 0) << "every hit on an enemy paid";
}

TEST_F(CombatSimTest, TheLoseScriptNeverTapsAndTheCortegeIsDestroyedInAFight) {
    PassTheTutorial();
    std::string out, err;
    ASSERT_EQ(Run(Script("lose.sim"), out, err), 0) << err;
    const std::vector<nlohmann::json> states = States(out);
    ASSERT_GE(states.size(), 3u);
    const nlohmann::json& end = states.back();
    EXPECT_EQ(end["state"], "LOSE");
    EXPECT_EQ(end["cortege"]["alive"], false);
    // Zero or below, so a last blow larger than the health that was left also passes.
    EXPECT_LE(end["cortege"]["health"].get<int>(), 0);
    EXPECT_EQ(end["unitsOut"], 0) << "no unit ever left";
    int fighting = 0;
    for (const nlohmann::json& squad : end["squads"]) {
        fighting += squad["fighting"].get<bool>() ? 1 : 0;
    }
    EXPECT_GT(fighting, 0) << "it fell to squads fighting it";
    for (const nlohmann::json& state : states) {
        EXPECT_NE(state["state"], "WIN");
    }
}

TEST_F(CombatSimTest, TheSameSeedAndScriptPrintTheSameStatesTwice) {
    std::string first, second, err;
    ASSERT_EQ(Run(Script("win.sim"), first, err), 0) << err;
    // Without this the second run would start from whatever the first one saved, and the two
    // outputs could differ for that reason alone.
    Reset();
    ASSERT_EQ(Run(Script("win.sim"), second, err), 0) << err;
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_F(CombatSimTest, TappingASquadThatIsNotThereNamesTheIndex) {
    std::string out, err;
    // Nothing has started the level, so even index 0 is past the end. The negative index below
    // gets a different message because it is refused as an index, not as a missing squad.
    EXPECT_EQ(RunText("tap squad 0\n", out, err), 2);
    EXPECT_EQ(err, "line 1: tap squad 0: there is no living enemy squad 0 (0 alive)\n");
    EXPECT_EQ(RunText("tap squad -1\n", out, err), 2);
    EXPECT_EQ(err, "line 1: tap squad -1: expected an index from 0\n");

    // Once squads walk, the one past the living ones is refused and a living one is taken.
    ASSERT_EQ(RunText("tap ReadyToPlayScreen.tapToPlay\n"
                      "until Move max 30\n"
                      "until ON max 30\n"
                      "state\n"
                      "tap squad 0\n"
                      "state\n"
                      "tap squad 9\n",
                      out, err),
              2);
    // The script stops with code 2 at its last line, but the two states before it are already
    // printed: one from before the accepted tap, one from after it.
    const std::vector<nlohmann::json> states = States(out);
    ASSERT_EQ(states.size(), 2u);
    // Counted from the output so that the test does not fix how many squads are walking: with 3 of
    // them the message must end in "(3 alive)". Index 9 is refused only while there are fewer than
    // ten.
    const std::size_t living = states[0]["squads"].size();
    // The console's lines (the squads' make-up) come first; the error is the last line.
    const std::string expected =
        "line 7: tap squad 9: there is no living enemy squad 9 (" + std::to_string(living) + " alive)\n";
    // Guards the subtraction below, which would wrap around if the error text were shorter than
    // the expected line.
    ASSERT_GE(err.size(), expected.size());
    EXPECT_EQ(err.substr(err.size() - expected.size()), expected);
    // No wait stands between the tap and the second state, so the differences checked here are the
    // immediate effect of that one tap.
    EXPECT_EQ(states[1]["unitsOut"].get<int>(), states[0]["unitsOut"].get<int>() + 1) << "one unit per tap";
    EXPECT_EQ(states[1]["squads"][0]["fighting"], true);
    EXPECT_GT(states[1]["targets"].get<int>(), states[0]["targets"].get<int>());
}

} // namespace
