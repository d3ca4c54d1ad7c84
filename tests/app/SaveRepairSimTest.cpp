// Damaged and edited saves through the real binary and the real data folder: every repair
// made while reading keeps the file as it was and names the change, values are brought
// into the game's own ranges (none overflows later), a flag written as 1 is true, a damaged
// field takes the back-up's good value, and a value the game wrote reads back unchanged.
#include "tests/app/SimHarness.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace Fenwold::Testing;

namespace {

// The original copies the loads kept aside.
int CopiesKept(const fs::path& dataDir) {
    int copies = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir)) {
        copies += entry.path().filename().string().rfind("save.json.original-", 0) == 0 ? 1 : 0;
    }
    return copies;
}

struct DamagedSave {
    const char* name;
    // Fields written over a new player's record.
    const char* fields;
    // What the console names.
    const char* named;
    // Checks of the record as the game kept it and of the lobby's state.
    std::function<void(const Json& save, const Json& state)> check;
};

void PrintTo(const DamagedSave& c, std::ostream* out) {
    *out << c.name;
}

class SaveRepairSimTest : public SimTest, public ::testing::WithParamInterface<DamagedSave> {};

TEST_P(SaveRepairSimTest, IsRepairedWithTheOriginalKeptAndTheChangeNamedAndPlays) {
    const DamagedSave& c = GetParam();
    // The other keys are absent: a new player's values, read without a change.
    WriteSave(std::string("{") + c.fields + "}");
    const std::string original = ReadAll(dataDir / "save.json");
    // Into the arena and a few seconds of it: nothing read from the file overflows later.
    const SimRun run =
        Sim("frames 5\nstate\ntap ReadyToPlayScreen.tapToPlay\nuntil Move max 30\nwait 3\nsave\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the file as it was is kept as save.json.original-"), std::string::npos)
        << run.err;
    ASSERT_EQ(CopiesKept(dataDir), 1);
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir)) {
        if (entry.path().filename().string().rfind("save.json.original-", 0) == 0) {
            EXPECT_EQ(ReadAll(entry.path()), original);
        }
    }
    c.check(run.states.back(), run.states.front());

    // Repaired once: the next start reads it as it is.
    const SimRun again = Sim("frames 2\n");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.err.find("save.json.original-"), std::string::npos) << again.err;
    EXPECT_EQ(CopiesKept(dataDir), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveRepairSimTest,
    ::testing::Values(
        DamagedSave{"ATierPastTheChain", R"("armyLevel":2147483647)",
                    "armyLevel: 2147483647 is outside the game's range 0..2",
                    [](const Json& save, const Json& lobby) {
                        EXPECT_EQ(save["armyLevel"], 2);
                        EXPECT_EQ(lobby["labels"]["ReadyToPlayScreen.armyUPCost"], "FULL");
                    }},
        DamagedSave{"AnArenaPastEveryType", R"("arenaCurrent":1e400)", "is not an authored stage",
                    [](const Json& save, const Json&) {
                        // The place after every arena of stage 0, as for any arena past the last.
                        EXPECT_EQ(save["arenaCurrent"], 0);
                        EXPECT_EQ(save["stageCurrent"], 1);
                    }},
        DamagedSave{"AnArenaThatIsNotAuthored", R"("arenaCurrent":99)",
                    "arenaCurrent, stageCurrent: 99, 0 is not an authored stage",
                    [](const Json& save, const Json&) {
                        EXPECT_EQ(save["arenaCurrent"], 0);
                        EXPECT_EQ(save["stageCurrent"], 1);
                    }},
        DamagedSave{"TheLowestLevelNumber", R"("fakeLevelNumber":-2147483648)",
                    "fakeLevelNumber: -2147483648",
                    [](const Json& save, const Json& lobby) {
                        EXPECT_EQ(save["fakeLevelNumber"], 1);
                        EXPECT_EQ(lobby["labels"]["ReadyToPlayScreen.levelNumber"], "LEVEL 1");
                    }},
        DamagedSave{"MoreArmySlotsThanCells", R"("armyCount":100,"playerArmy":[])", "armyCount: 100",
                    [](const Json& save, const Json& lobby) {
                        EXPECT_EQ(save["armyCount"], 22);
                        const Json& board = lobby["board"];
                        for (std::size_t cell = 22; cell < board.size(); ++cell) {
                            EXPECT_TRUE(board[cell].is_null()) << "enemy-side cell " << cell;
                        }
                    }},
        DamagedSave{"NegativeUpgrades", R"("cortegeHealth":-100)", "cortegeHealth: -100",
                    [](const Json& save, const Json& lobby) {
                        EXPECT_EQ(save["cortegeHealth"], 0);
                        EXPECT_NE(lobby["labels"]["ReadyToPlayScreen.cortageShieldCost"], "0");
                    }},
        DamagedSave{"ABoardLongerThanTheBoard",
                    R"("playerArmy":["Militia","Militia","Militia","Militia","Militia",)"
                    R"("Militia","Militia","Militia","Militia","Militia","Militia","Militia","Militia",)"
                    R"("Militia","Militia","Militia","Militia","Militia","Militia","Militia","Militia",)"
                    R"("Militia","Militia","Militia","Militia","Militia","Militia","Militia","Militia",)"
                    R"("Militia","Militia","Militia","Militia","Militia","Militia","Militia","Militia",)"
                    R"("Militia","Militia","Militia"])",
                    "playerArmy: 40 cells for a board of 35; dropped 5 creatures beyond it",
                    [](const Json& save, const Json&) { EXPECT_EQ(save["playerArmy"].size(), 35u); }}),
    [](const ::testing::TestParamInfo<DamagedSave>& info) { return std::string(info.param.name); });

class SaveReadSimTest : public SimTest {
protected:
    // The save line a run printed.
    static Json Saved(const SimRun& run) { return run.states.back(); }
};

// A veteran's save written by a tool that writes flags as numbers.
TEST_F(SaveReadSimTest, AFlagWrittenAsOneIsTrue) {
    WriteSave(R"({"tutorialPassed":1,"tutorialStarted":1,"coinsCount":50})");
    const SimRun run = Sim("frames 5\nstate\nsave\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Saved(run)["tutorialPassed"], true);
    EXPECT_EQ(run.states.front()["tutorial"]["passed"], true) << "no tutorial replayed";
    EXPECT_EQ(CopiesKept(dataDir), 0) << "nothing to repair";
}

// A companion time at the float maximum, as the game itself can write it: brought to a fresh
// companion's time once, with one copy kept, and never again at the starts that follow.
TEST_F(SaveReadSimTest, TheFloatMaximumIsRepairedOnceNotAtEveryStart) {
    WriteSave(R"({"tutorialPassed":true,"companionTime":3.4028235e+38})");
    for (int start = 0; start < 3; ++start) {
        const SimRun run = Sim("frames 2\nsave\n");
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_LE(Saved(run)["companionTime"].get<double>(), 30.0);
    }
    EXPECT_EQ(CopiesKept(dataDir), 1);
}

// A field damaged in save.json (a flipped bit: the wrong type, a lost key) takes the value the
// back-up beside it holds, rather than a new player's.
TEST_F(SaveReadSimTest, ADamagedFieldTakesTheBackUpsGoodValueAndSaysSo) {
    struct Case {
        const char* name;
        const char* save;
        const char* backUp;
        int coins;
        bool passed;
    };
    const Case cases[] = {
        {"the back-up's values", R"({"coinsCount":"4500","tutorialPasseb":true,"fakeLevelNumber":6})",
         R"({"coinsCount":4500,"tutorialPassed":true,"fakeLevelNumber":5})", 4500, true},
        {"no good value in the back-up either", R"({"coinsCount":"4500","tutorialPasseb":true})",
         R"({"coinsCount":[4500],"tutorialPassed":"yes"})", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir);
        WriteSave(c.save);
        WriteAll(dataDir / "save.json.bak", c.backUp);
        const SimRun run = Sim("frames 2\nsave\n");
        ASSERT_EQ(run.code, 0) << run.err;
        const Json saved = Saved(run);
        EXPECT_EQ(saved["coinsCount"], c.coins);
        EXPECT_EQ(saved["tutorialPassed"], c.passed);
        EXPECT_EQ(CopiesKept(dataDir), 1);
        const bool taken = c.coins != 0;
        EXPECT_EQ(run.err.find("coinsCount: taken from save.json.bak") != std::string::npos, taken)
            << run.err;
        EXPECT_EQ(run.err.find("tutorialPassed: taken from save.json.bak") != std::string::npos, taken)
            << run.err;
        if (std::string(c.save).find("fakeLevelNumber") != std::string::npos) {
            EXPECT_EQ(saved["fakeLevelNumber"], 6) << "a good value in save.json is its own";
        }
    }
}

} // namespace
