// The lobby driven through the real `fenwold sim`, as a script author would.
#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace Fenwold::Testing;

namespace {

// Scripts run in separate processes, and the JSON lines they print are compared with the expected
// lobby. Only `state` and `save` print a line in these scripts, so the index into `states` follows
// their order in the script. The processes of one test share `dataDir`, so a later Sim call starts
// from the save an earlier one left; that is how a restart, a richer player or time away is set
// up. The third argument of Sim sets the clock of that start. The table at the end covers scripts
// that are refused with exit code 2.
class LobbySimTest : public SimTest {
protected:
    // A first start, then the save given `coins`, as an earlier session would have left it.
    void StartWithCoins(int coins) {
        // The save comes from a finished run and only its coins are replaced, so the remaining
        // fields stay as the program wrote them. The helper returns void because the ASSERT macros
        // can only be used in a void function.
        const SimRun first = Sim("save\n");
        ASSERT_EQ(first.code, 0) << first.err;
        Json save = first.states.at(0);
        save["coinsCount"] = coins;
        // The stream is a temporary, closed at the end of this statement, so the whole text is in
        // the file before the next Sim call starts a process that reads it.
        std::ofstream(dataDir / "save.json") << save.dump();
    }
    // Pairs each card's kind with its reached flag, in the order of the `cards` array, so
    // comparing the result checks the order of the catalogue as well. A missing key makes `at`
    // throw, which fails the test instead of yielding a default.
    static std::vector<std::pair<std::string, bool>> Cards(const Json& state) {
        std::vector<std::pair<std::string, bool>> cards;
        for (const Json& card : state.at("cards")) {
            cards.emplace_back(card.at("kind").get<std::string>(), card.at("reached").get<bool>());
        }
        return cards;
    }
};

TEST_F(LobbySimTest, AScriptBuysEachUpgradeMergesByDragAndSeesTheNewCardReached) {
    // 1000 coins cover the three purchases of 100 each: 800 are left after health and damage, 700
    // after the army tier.
    StartWithCoins(1000);
    // The catalogue has to be closed before the drag, since a cell covered by a window refuses it
    // and ends the script. The drag names the source cell first and the target second.
    const SimRun run = Sim("state\n"
                           "tap ReadyToPlayScreen.showCreatures\n"
                           "state\n"
                           "tap ShowCreaturesWindow.exitBtn\n"
                           "tap ReadyToPlayScreen.cortageHealtBtn\n"
                           "tap ReadyToPlayScreen.cortageDamageBtn\n"
                           "drag 1 0\n"
                           "state\n"
                           "save\n"
                           "tap ReadyToPlayScreen.armyTierUpgradeBtn\n"
                           "tap ReadyToPlayScreen.showCreatures\n"
                           "state\n");
    ASSERT_EQ(run.code, 0) << run.err;
    // Four `state` lines and one `save` line. The save is fourth, printed before the tier
    // purchase, so it shows the merged board and not the final one.
    ASSERT_EQ(run.states.size(), 5u) << run.out;
    const Json& start = run.states[0];
    const Json& catalogueBefore = run.states[1];
    const Json& merged = run.states[2];
    const Json& save = run.states[3];
    const Json& end = run.states[4];

    // The army of five stands on the first cells; every upgrade costs the first price.
    ASSERT_EQ(start.at("board").size(), 35u);
    // Cells 0 to 4 are filled and cell 5 is the first empty one; an empty cell is null in the
    // array, not left out.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(start["board"][i], "Militia") << i;
    }
    EXPECT_TRUE(start["board"][5].is_null());
    EXPECT_EQ(start["prices"], Json::parse(R"({"health": 100, "damage": 100, "army": 100})"));

    EXPECT_EQ(catalogueBefore["windows"], Json::array({"ShowCreaturesWindow"}));
    const std::vector<std::pair<std::string, bool>> locked = {
        {"Militia", true}, {"Swordsman", false}, {"Champion", false}};
    EXPECT_EQ(Cards(catalogueBefore), locked);

    // Two upgrades bought, two Militia merged into a Swordsman on cell 0.
    EXPECT_EQ(merged["coins"], 800);
    // Each upgrade has a price of its own: one purchase raises health and damage from 100 to 175,
    // while army stays at 100 until it is bought further on.
    EXPECT_EQ(merged["prices"]["health"], 175);
    EXPECT_EQ(merged["prices"]["damage"], 175);
    EXPECT_EQ(merged["prices"]["army"], 100);
    EXPECT_EQ(merged["board"][0], "Swordsman");
    EXPECT_TRUE(merged["board"][1].is_null());
    EXPECT_EQ(merged["board"][2], "Militia");
    EXPECT_EQ(save["cortegeHealth"], 1);
    EXPECT_EQ(save["cortegePower"], 1);
    // The merge alone moves this figure to 1, as the tier is not bought yet. Swordsman is 1 and
    // Champion, in a later test, is 2, which is their place in the catalogue counted from 0.
    EXPECT_EQ(save["lastUpgradeMelee"], 1);
    ASSERT_EQ(save["playerArmy"].size(), 35u);
    EXPECT_EQ(save["playerArmy"][0], "Swordsman");
    EXPECT_TRUE(save["playerArmy"][1].is_null());

    // The tier bought: the army stands again as Swordsmen; the catalogue shows their card reached.
    EXPECT_EQ(end["coins"], 700);
    EXPECT_EQ(end["prices"]["army"], 175);
    // Before the purchase the board held a Swordsman, a gap and three Militia. Afterwards there
    // are five Swordsmen on cells 0 to 4, so the gap is filled and the merged Swordsman has not
    // moved up to Champion.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(end["board"][i], "Swordsman") << i;
    }
    EXPECT_EQ(end["windows"], Json::array({"ShowCreaturesWindow"}));
    const std::vector<std::pair<std::string, bool>> reached = {
        {"Militia", true}, {"Swordsman", true}, {"Champion", false}};
    EXPECT_EQ(Cards(end), reached);
    // Labels hold the text on screen, so the expected health is a string and not a number.
    EXPECT_EQ(end["labels"]["ShowCreaturesWindow/Panel/List/Cards/Card Swordsman/Stats/Health/Value"], "110");

    // What was printed is what the file holds.
    const Json onDisk = Json::parse(ReadAll(dataDir / "save.json"));
    // The tier is bought after the script's only `save` command, so this reads the file as it
    // stands once the process has ended.
    EXPECT_EQ(onDisk["playerArmy"][0], "Swordsman");
    EXPECT_EQ(onDisk["armyLevel"], 1);
}

// The wait is needed because tapping while no flyer is crossing is a script error. The total of 25
// also relies on a new save starting with no coins.
TEST_F(LobbySimTest, AFlyerCrossesTheLobbyAndATapOnItPays) {
    const SimRun run = Sim("state\nwait 15\nstate\ntap flyer\nstate\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_FALSE(run.states[0]["flyer"].get<bool>());
    EXPECT_TRUE(run.states[1]["flyer"].get<bool>());
    EXPECT_FALSE(run.states[2]["flyer"].get<bool>());
    // A quarter of the first level's win income.
    EXPECT_EQ(run.states[2]["coins"], 25);
}

TEST_F(LobbySimTest, ComingBackLaterOffersTheOfflineIncome) {
    // This run is here for the login stamp it leaves; the time away in the next run is counted
    // from it.
    ASSERT_EQ(Sim("state\n").code, 0);
    const SimRun run = Sim("state\ntap OfflineIncomeWindow.collectAd\nstate\n", "", "2026-12-01T10:11");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[0]["windows"], Json::array({"OfflineIncomeWindow"}));
    EXPECT_EQ(run.states[0]["labels"]["OfflineIncomeWindow.income"], "22");
    EXPECT_EQ(run.states[1]["windows"], Json::array());
    // The ad button pays twice the income shown, 2 * 22 = 44. The plain collect button, used in
    // the clock test, pays 22.
    EXPECT_EQ(run.states[1]["coins"], 44);
}

// Two runs on one data folder are a player quitting and starting again.
TEST_F(LobbySimTest, AMergedBoardStandsAsItWasAtTheNextStart) {
    // Two merges in an army of five leave Swordsmen on cells 0 and 2, gaps on 1 and 3, and a
    // Militia on 4. Comparing whole boards later therefore checks that the gaps survive a restart
    // too.
    const SimRun first = Sim("drag 1 0\ndrag 3 2\nstate\n");
    ASSERT_EQ(first.code, 0) << first.err;
    const Json merged = first.states.at(0)["board"];
    EXPECT_EQ(merged[0], "Swordsman");
    EXPECT_EQ(merged[2], "Swordsman");

    const SimRun again = Sim("state\nsave\n");
    ASSERT_EQ(again.code, 0) << again.err;
    const Json& board = again.states.at(0)["board"];
    EXPECT_EQ(board, merged) << "the same creatures on the same cells";
    // The saved army has the same shape as the printed board, nulls for empty cells included, so
    // the two compare directly.
    EXPECT_EQ(again.states.at(1)["playerArmy"], merged);
}

TEST_F(LobbySimTest, ATierUpgradeIsSavedAsTheBoardAndStandsAtTheNextStart) {
    StartWithCoins(1000);
    // The merge leaves four creatures, and the purchase has to bring back five. Saving the board
    // as it was before the purchase would show up as a gap on cell 1.
    const SimRun first = Sim("drag 1 0\ntap ReadyToPlayScreen.armyTierUpgradeBtn\nstate\nsave\n");
    ASSERT_EQ(first.code, 0) << first.err;
    const Json& board = first.states.at(0)["board"];
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(board[i], "Swordsman") << i;
    }
    EXPECT_EQ(first.states.at(1)["playerArmy"], board);

    const SimRun again = Sim("state\n");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.states.at(0)["board"], board);
}

TEST_F(LobbySimTest, TheFirstMergeOfTheStartingArmyPresentsItsCardOnce) {
    // The first wait of 1.2 lets the window open and the wait of 8 lets it finish. Without the
    // longer one, the second drag could meet cells covered by the window.
    const SimRun run = Sim("drag 1 0\nwait 1.2\nstate\nwait 8\nstate\ndrag 3 2\nwait 1.2\nstate\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u) << run.out;
    EXPECT_EQ(run.states[0]["windows"], Json::array({"UnlockedCardWindow"}));
    EXPECT_EQ(run.states[1]["windows"], Json::array()) << "the presentation has ended";
    // A second Swordsman is not a first time.
    EXPECT_EQ(run.states[2]["windows"], Json::array());
}

TEST_F(LobbySimTest, AfterATierPurchaseAMergeToTheLastKindRecordsItsTierAndShowsItReached) {
    StartWithCoins(1000);
    // The purchase turns the army into five Swordsmen, so a single merge already gives a Champion,
    // the last kind in the catalogue.
    const SimRun run = Sim("tap ReadyToPlayScreen.armyTierUpgradeBtn\n"
                           "drag 1 0\nwait 1.2\nstate\nwait 8\n"
                           "drag 3 2\nwait 1.2\nstate\n"
                           "tap ReadyToPlayScreen.showCreatures\nstate\nsave\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u) << run.out;
    const Json& presented = run.states[0];
    EXPECT_EQ(presented["board"][0], "Champion");
    EXPECT_EQ(presented["windows"], Json::array({"UnlockedCardWindow"}));
    // Searches every label whose path begins with the window's name, so the test does not depend
    // on where inside the window the kind is written. `rfind` with position 0 matches only at the
    // start of the path.
    bool championShown = false;
    for (const auto& [path, text] : presented["labels"].items()) {
        championShown = championShown || (path.rfind("UnlockedCardWindow", 0) == 0 && text == "Champion");
    }
    EXPECT_TRUE(championShown) << presented["labels"].dump();
    EXPECT_EQ(run.states[1]["windows"], Json::array()) << "a second Champion is not presented again";
    const std::vector<std::pair<std::string, bool>> reached = {
        {"Militia", true}, {"Swordsman", true}, {"Champion", true}};
    EXPECT_EQ(Cards(run.states[2]), reached);
    EXPECT_EQ(run.states[3]["lastUpgradeMelee"], 2);
}

// Setting the clock back and then forward again pays the time away once, not at every start.
TEST_F(LobbySimTest, TheLoginStampNeverMovesBackSoAClockSetBackPaysNothingMore) {
    // Five starts follow at 10:00, 09:00, 10:11, 09:00 and 10:11. Just the third may pay.
    ASSERT_EQ(Sim("state\n", "", "2026-12-01T10:00").code, 0);
    const SimRun back = Sim("state\nsave\n", "", "2026-12-01T09:00");
    ASSERT_EQ(back.code, 0) << back.err;
    EXPECT_EQ(back.states.at(0)["windows"], Json::array());
    const SimRun forward =
        Sim("state\ntap OfflineIncomeWindow.collectNormal\nsave\n", "", "2026-12-01T10:11");
    ASSERT_EQ(forward.code, 0) << forward.err;
    // Eleven minutes from the 10:00 stamp, not seventy-one from 09:00.
    EXPECT_EQ(forward.states.at(0)["labels"]["OfflineIncomeWindow.income"], "22");
    // Eleven minutes give 22 coins, two a minute.
    EXPECT_EQ(forward.states.at(1)["coinsCount"], 22);

    // Paying moved the stamp to 10:11, and this start at 09:00 must leave it there. The next start
    // at 10:11 then finds no time away, and the coins stay at 22.
    ASSERT_EQ(Sim("state\n", "", "2026-12-01T09:00").code, 0);
    const SimRun twice = Sim("state\nsave\n", "", "2026-12-01T10:11");
    ASSERT_EQ(twice.code, 0) << twice.err;
    EXPECT_EQ(twice.states.at(0)["windows"], Json::array());
    EXPECT_EQ(twice.states.at(1)["coinsCount"], 22);
    // The stamp counts minutes: 10:11 less the 10:00 kept by the set-back run is 11. Had that run
    // stored 09:00, the difference would be 71.
    EXPECT_EQ(back.states.at(1)["lastLoginTime"],
              twice.states.at(1)["lastLoginTime"].get<std::int64_t>() - 11);
}

// One refused script. `message` is a fragment looked for in standard error, not the whole text,
// and `name` becomes part of the test's name, so it must be unique and made of letters and digits.
struct LobbyErrorCase {
    const char* name;
    const char* script;
    const char* message;
};

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// the struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const LobbyErrorCase& c, std::ostream* out) {
    *out << c.name;
}

class LobbySimErrorTest : public LobbySimTest, public ::testing::WithParamInterface<LobbyErrorCase> {};

TEST_P(LobbySimErrorTest, PrintsTheLineAndExits2) {
    const SimRun run = Sim(GetParam().script);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LobbySimErrorTest,
    ::testing::Values(LobbyErrorCase{"DragWithOneCell", "drag 1\n", "line 1: drag: expected two board cells"},
                      LobbyErrorCase{"DragPastTheBoard", "drag 0 35\n", "line 1: drag 0 35: no cell 35"},
                      LobbyErrorCase{"DragNotANumber", "drag a b\n",
                                     "line 1: drag: expected two board cells"},
                      LobbyErrorCase{"DragUnderAWindow", "tap ReadyToPlayScreen.settings\ndrag 1 0\n",
                                     "line 2: drag 1 0: cell 1 is covered by"},
                      LobbyErrorCase{"NoFlyerYet", "tap flyer\n", "line 1: tap flyer: no flyer is crossing"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
