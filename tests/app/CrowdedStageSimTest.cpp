// Content that passes the checks but asks much of the game: a stage whose pick-ups are
// repeated two thousand times over, played headless through `fenwold sim`.
#include "game/support/PatchedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CrowdedStageSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("fenwold-crowded-" + std::to_string(std::random_device{}()));
        _content = std::make_unique<Fenwold::Testing::PatchedContent>(_root);
    }
    void TearDown() override { fs::remove_all(_root); }

    // Every stage's pick-ups, repeated in order up to `count`.
    void RepeatPickUps(std::size_t count) {
        _content->Patch("arenas.json", [count](nlohmann::json& arenas) {
            for (auto& arena : arenas["arenas"]) {
                for (auto& stage : arena["stages"]) {
                    const nlohmann::json authored = stage["boosts"];
                    ASSERT_FALSE(authored.empty());
                    nlohmann::json repeated = nlohmann::json::array();
                    for (std::size_t i = 0; i < count; ++i) {
                        repeated.push_back(authored[i % authored.size()]);
                    }
                    stage["boosts"] = repeated;
                }
            }
        });
    }

    int Sim(const std::string& script, std::vector<nlohmann::json>& states, std::string& err) {
        std::ofstream(_root / "script.sim") << script;
        const std::string command = std::string(FENWOLD_BINARY) + " sim --data-dir " +
                                    (_root / "data").string() + " --content " + (_root / "content").string() +
                                    " --clock 2026-12-01T10:00 --script " + (_root / "script.sim").string() +
                                    " > " + (_root / "out.txt").string() + " 2> " +
                                    (_root / "err.txt").string();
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

    fs::path _root;
    std::unique_ptr<Fenwold::Testing::PatchedContent> _content;
};

// Two thousand pick-ups on the stage's few spots: the level starts, runs and takes a tap
// on the heap like on a single pick-up.
TEST_F(CrowdedStageSimTest, AStageOfTwoThousandPickUpsBuildsAndPlays) {
    ASSERT_NO_FATAL_FAILURE(RepeatPickUps(2000));
    std::vector<nlohmann::json> states;
    std::string err;
    ASSERT_EQ(Sim("tap ReadyToPlayScreen.tapToPlay\n"
                  "until Move max 30\n"
                  "wait 2\n"
                  "tap boost 1999\n"
                  "wait 1\n"
                  "state\n",
                  states, err),
              0)
        << err;
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["state"], "Move");
    ASSERT_EQ(states[0]["boosts"].size(), 2000u);
    // The tap lands on whichever of the heap the ray meets first: exactly one answers it.
    int sent = 0;
    for (const nlohmann::json& boost : states[0]["boosts"]) {
        sent += boost["tappable"] == false ? 1 : 0;
    }
    EXPECT_EQ(sent, 1);
}

} // namespace
