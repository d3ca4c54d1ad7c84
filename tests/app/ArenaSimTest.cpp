// A level played headless through `fenwold sim`, as a user or CI script does it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ArenaSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("fenwold-arena-sim-" + std::to_string(std::random_device{}()));
        fs::create_directories(_root);
    }
    void TearDown() override { fs::remove_all(_root); }

    // Runs the script; the exit code, the `state` lines parsed, and standard error.
    int Sim(const std::string& script, std::vector<nlohmann::json>& states, std::string& err) {
        std::ofstream(_root / "script.sim") << script;
        const std::string command = std::string(FENWOLD_BINARY) + " sim --data-dir " +
                                    (_root / "data").string() + " --clock 2026-12-01T10:00 --script " +
                                    (_root / "script.sim").string() + " > " + (_root / "out.txt").string() +
                                    " 2> " + (_root / "err.txt").string();
        const int status = std::system(command.c_str());
        std::ifstream out(_root / "out.txt");
        for (std::string line; std::getline(out, line);) {
            states.push_back(nlohmann::json::parse(line));
        }
        std::stringstream errors;
        errors << std::ifstream(_root / "err.txt").rdbuf();
        err = errors.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    fs::path _root;
};

TEST_F(ArenaSimTest, TheLobbyShowsTheStagesTowersAndTriggersAndRefusesBadArenaTaps) {
    std::vector<nlohmann::json> states;
    std::string err;
    ASSERT_EQ(Sim("state\n", states, err), 0) << err;
    ASSERT_EQ(states.size(), 1u);
    const nlohmann::json& lobby = states[0];
    // The first stage of the first arena: two towers of 3 and 2 captives, 2 to free.
    ASSERT_EQ(lobby["towers"].size(), 2u);
    EXPECT_EQ(lobby["towers"][0], (nlohmann::json{{"health", 50}, {"fallen", false}, {"captives", 3}}));
    EXPECT_EQ(lobby["captives"], (nlohmann::json{{"freed", 0}, {"remaining", 5}, {"minimum", 2}}));
    EXPECT_EQ(lobby["boosts"], nlohmann::json::array());
    ASSERT_EQ(lobby["spawnTriggers"].size(), 2u);
    EXPECT_EQ(lobby["spawnTriggers"][0]["fired"], false);

    states.clear();
    EXPECT_EQ(Sim("tap tower 2\n", states, err), 2);
    EXPECT_EQ(err, "line 1: tap tower 2: the stage has 2 towers\n");
    EXPECT_EQ(Sim("tap boost 0\n", states, err), 2);
    EXPECT_EQ(err, "line 1: tap boost 0: the arena has placed 0 pick-ups\n");
    EXPECT_EQ(Sim("tap tower x\n", states, err), 2);
    EXPECT_EQ(err, "line 1: tap tower x: expected an index from 0\n");
}

// The level from the lobby: the intro ends in Move, a tower is tapped until it falls and
// its captives are counted, and the cortege drives its road to the end.
TEST_F(ArenaSimTest, AStartedLevelShootsDownATowerWhileTheCortegeDrivesToTheWin) {
    std::vector<nlohmann::json> states;
    std::string err;
    ASSERT_EQ(Sim("tap ReadyToPlayScreen.tapToPlay\n"
                  "until Move max 20\n"
                  "state\n",
                  states, err),
              0)
        << err;
    ASSERT_EQ(states.size(), 1u);
    const nlohmann::json& started = states[0];
    EXPECT_EQ(started["state"], "Move");
    ASSERT_TRUE(started.contains("cortege"));
    EXPECT_GT(started["cortege"].value("maxHealth", 0), 0);
    EXPECT_EQ(started["cortege"].value("alive", false), true);

    states.clear();
    ASSERT_EQ(Sim("tap ReadyToPlayScreen.tapToPlay\n"
                  "until Move max 20\n"
                  "tap tower 0\n"
                  "wait 2\n"
                  "state\n"
                  "tap tower 0\n"
                  "wait 2\n"
                  "state\n"
                  "until WIN max 60\n"
                  "wait 1\n"
                  "state\n",
                  states, err),
              0)
        << err;
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["towers"][0]["health"], 10);
    EXPECT_EQ(states[1]["towers"][0], (nlohmann::json{{"health", -30}, {"fallen", true}, {"captives", 3}}));
    EXPECT_EQ(states[1]["captives"]["freed"], 3);
    EXPECT_EQ(states[1]["captives"]["remaining"], 2);
    const nlohmann::json& end = states[2];
    EXPECT_EQ(end["state"], "WIN");
    EXPECT_EQ(end["screen"], "WinScreen");
    for (const nlohmann::json& trigger : end["spawnTriggers"]) {
        EXPECT_EQ(trigger["fired"], true);
    }
    // Three freed against a minimum of two: the win counts and the next arena comes.
    EXPECT_EQ(end["arena"], 1);
    EXPECT_EQ(end["fakeLevelNumber"], 2);
}

// Taps on the arena count only while the level runs: one during the intro shoots nothing
// (the counter and the level agree on 0 freed), and once the level is over neither a tower
// nor a pick-up answers.
TEST_F(ArenaSimTest, ArenaTapsBeforeTheStartAndAfterTheEndDoNothing) {
    std::vector<nlohmann::json> states;
    std::string err;
    ASSERT_EQ(Sim("tap ReadyToPlayScreen.tapToPlay\n"
                  "wait 1\n"
                  "tap tower 0\n"
                  "wait 2\n"
                  "state\n"
                  "until WIN max 60\n"
                  "tap tower 1\n"
                  "tap boost 0\n"
                  "wait 2\n"
                  "state\n",
                  states, err),
              0)
        << err;
    ASSERT_EQ(states.size(), 2u);
    const nlohmann::json& intro = states[0];
    EXPECT_EQ(intro["state"], "READY_TO_PLAY");
    EXPECT_EQ(intro["towers"][0]["health"], 50);
    EXPECT_EQ(intro["captives"]["freed"], 0);
    const nlohmann::json& end = states[1];
    EXPECT_EQ(end["state"], "WIN");
    EXPECT_EQ(end["towers"][1]["health"], 50);
    EXPECT_EQ(end["captives"]["freed"], 0);
    ASSERT_FALSE(end["boosts"].empty());
    EXPECT_EQ(end["boosts"][0]["tappable"], false);
    // Nothing freed, below the minimum: the win does not move the progress.
    EXPECT_EQ(end["arena"], 0);
    EXPECT_EQ(end["fakeLevelNumber"], 1);
}

// The cortege's overlay during the run shows its health and how many army places are
// occupied, nothing that stays at 0, under a label whose name splits no path.
TEST_F(ArenaSimTest, TheCortegeOverlayShowsHealthAndOccupancyUnderAPlainName) {
    std::vector<nlohmann::json> states;
    std::string err;
    ASSERT_EQ(Sim("tap ReadyToPlayScreen.tapToPlay\n"
                  "until Move max 20\n"
                  "state\n",
                  states, err),
              0)
        << err;
    ASSERT_EQ(states.size(), 1u);
    const nlohmann::json& run = states[0];
    const std::string folder = "MoveScreen/PowerUI/";
    std::string label;
    std::map<std::string, std::string> shown;
    for (const auto& [path, text] : run["labels"].items()) {
        if (path.rfind(folder, 0) != 0 || path.find("/Squads/") != std::string::npos) {
            continue;
        }
        const std::string rest = path.substr(folder.size());
        const std::size_t cut = rest.find('/');
        ASSERT_NE(cut, std::string::npos) << path;
        EXPECT_TRUE(label.empty() || label == rest.substr(0, cut)) << path;
        label = rest.substr(0, cut);
        shown[rest.substr(cut + 1)] = text.get<std::string>();
    }
    EXPECT_EQ(label.rfind("PowerUI ", 0), 0u) << label;
    EXPECT_EQ(label.find('.'), std::string::npos) << label;
    const std::string health = std::to_string(run["cortege"]["health"].get<int>());
    const std::map<std::string, std::string> expected = {
        {"Health", health}, {"Occupancy/Current", "5"}, {"Occupancy/Slash", "/"}, {"Occupancy/Max", "5"}};
    EXPECT_EQ(shown, expected);
}

} // namespace
