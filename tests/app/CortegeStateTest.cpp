// `fenwold sim` reports the cortege: in the lobby the preview at the saved tier, with no
// overlay labels shown.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class CortegeState : public ::testing::Test {
protected:
    void SetUp() override {
        _root =
            fs::temp_directory_path() / ("fenwold-cortege-state-" + std::to_string(std::random_device{}()));
        fs::create_directories(_root / "data");
    }
    void TearDown() override { fs::remove_all(_root); }

    // Runs `fenwold sim` on `script`; its first output line as JSON.
    nlohmann::json FirstState(const std::string& script) {
        std::ofstream(_root / "script.sim") << script;
        const std::string command = std::string(FENWOLD_BINARY) + " sim --data-dir " +
                                    (_root / "data").string() + " --clock 2026-12-01T10:00 --script " +
                                    (_root / "script.sim").string() + " > " + (_root / "out.txt").string() +
                                    " 2> " + (_root / "err.txt").string();
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::ifstream out(_root / "out.txt");
        std::string line;
        std::getline(out, line);
        return nlohmann::json::parse(line);
    }
    void WriteSave(const std::string& json) { std::ofstream(_root / "data" / "save.json") << json; }

private:
    fs::path _root;
};

} // namespace

TEST_F(CortegeState, TheLobbyReportsThePreviewAtTheSavedTierAndNoOverlays) {
    WriteSave(R"({"levelNumber":0,"fakeLevelNumber":1,"cortegeLevel":5,"cortegeHealth":1,"armyCount":5,)"
              R"("meleeBought":5,"tutorialPassed":true})");
    const nlohmann::json state = FirstState("state\n");
    ASSERT_TRUE(state.contains("cortege")) << state.dump();
    const nlohmann::json& cortege = state["cortege"];
    EXPECT_EQ(cortege["tier"], 1);
    EXPECT_EQ(cortege["armour"], 1);
    EXPECT_EQ(cortege["alive"], true);
    EXPECT_EQ(cortege["health"], 0); // the lobby preview keeps no health
    ASSERT_TRUE(cortege["position"].is_array());
    EXPECT_EQ(cortege["position"].size(), 3u);
    EXPECT_EQ(state["overlays"], nlohmann::json::array());
}
