// The companion through the real `fenwold sim`: bought in the lobby by its field path, seen
// healing in the level, its time kept at the win and back at the next start.
#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

using namespace Fenwold::Testing;

namespace {

std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

class CompanionSimTest : public SimTest {};

TEST_F(CompanionSimTest, TheScriptBuysACompanionThatHealsInTheLevelAndKeepsItsTimeAtTheWin) {
    WriteSave(R"({"coinsCount":1000,"tutorialPassed":true,"armyLevel":1})");
    const SimRun run = SimScriptAt(fs::path(FENWOLD_CONTENT_DIR) / "companion.sim");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<nlohmann::json> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 5u);

    const nlohmann::json& lobby = lines[0]["companion"];
    EXPECT_EQ(lobby["present"], false);
    EXPECT_EQ(lobby["label"], "START");
    EXPECT_EQ(lines[0]["labels"]["ReadyToPlayScreen.companionShop.timeText"], "START");
    EXPECT_EQ(lines[0]["labels"]["ReadyToPlayScreen.companionShop.cost"], "300");

    const nlohmann::json& bought = lines[1];
    EXPECT_EQ(bought["coins"], 700);
    EXPECT_EQ(bought["companion"]["present"], true);
    EXPECT_EQ(bought["companion"]["remaining"], 30.0);
    EXPECT_EQ(bought["labels"]["ReadyToPlayScreen.companionShop.timeText"], "00:30");

    int heals = 0;
    long long healed = 0;
    double remaining = 31.0;
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        const nlohmann::json& companion = lines[i]["companion"];
        ASSERT_EQ(companion["present"], true) << "line " << i;
        EXPECT_GE(companion["heals"].get<int>(), heals) << "line " << i;
        EXPECT_LE(companion["remaining"].get<double>(), remaining) << "line " << i;
        heals = companion["heals"].get<int>();
        healed = companion["healed"].get<long long>();
        remaining = companion["remaining"].get<double>();
    }
    const nlohmann::json& end = lines[lines.size() - 2];
    EXPECT_EQ(end["state"], "WIN");
    EXPECT_GE(heals, 4) << "one heal every 5 s of a level of more than 20 s";
    EXPECT_GT(healed, 0) << "the units it healed had lost health";
    ASSERT_GT(remaining, 0.5);
    const nlohmann::json& save = lines.back();
    EXPECT_NEAR(save["companionTime"].get<double>(), remaining, 1e-3);

    // The next start resumes the time that was kept.
    const SimRun next = Sim("frames 2\nstate\n");
    ASSERT_EQ(next.code, 0) << next.err;
    const nlohmann::json resumed = Lines(next.out).front();
    EXPECT_EQ(resumed["companion"]["present"], true);
    EXPECT_NEAR(resumed["companion"]["remaining"].get<double>(), remaining, 1e-3);
    EXPECT_EQ(resumed["companion"]["heals"], 0);
}

TEST_F(CompanionSimTest, TheControlIsTappableByItsPathAndRefusesWithoutCoins) {
    const SimRun run = Sim("frames 2\ntap ReadyToPlayScreen.companionShop.buyBtn\nframes 2\nstate\nsave\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<nlohmann::json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["companion"]["present"], false);
    EXPECT_EQ(lines[0]["coins"], 0);
    EXPECT_EQ(lines[1]["companionTime"], 0);
}

} // namespace
