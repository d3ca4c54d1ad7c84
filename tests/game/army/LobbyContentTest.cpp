/*
 * Checks the lobby part of the content: that the shipped board and offline income load with the
 * expected values, and that a faulty lobby.json is reported with its file and the path of the
 * field. The faulty cases start from a temporary copy of the shipped content, patch its JSON and
 * run ContentLoader::Validate on that folder, so the shipped files stay as they are. One table
 * looks for a single message per fault, while the overlap table replaces the whole board and
 * compares the complete list of messages.
 */
#include "game/content/ContentLoader.h"
#include "game/data/LobbyConfig.h"
#include "game/support/ErrorLines.h"
#include "game/support/PatchedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace Fenwold;
namespace fs = std::filesystem;

namespace {

using Testing::Joined;

TEST(LobbyContentTest, TheShippedBoardHoldsTheLargestArmyAndFacesAnEnemyRow) {
    const ContentLoader::Result content = ContentLoader::Load(FENWOLD_CONTENT_DIR);
    ASSERT_TRUE(content.Ok()) << Joined(content.errors);
    const LobbyConfig& lobby = content.config->lobby;
    ASSERT_GT(lobby.cells.size(), std::size_t(LobbyConfig::MaxArmyCells));
    std::size_t enemy = 0;
    for (std::size_t i = 0; i < lobby.cells.size(); ++i) {
        enemy += lobby.cells[i].enemySide ? 1 : 0;
        // Reads as an implication: a cell among the first MaxArmyCells must not be on the enemy
        // side, while later cells may be on either.
        EXPECT_TRUE(i >= std::size_t(LobbyConfig::MaxArmyCells) || !lobby.cells[i].enemySide) << i;
    }
    EXPECT_GT(enemy, 0u);
    // The player's side needs at least one cell more than the largest army takes.
    EXPECT_GT(lobby.cells.size() - enemy, std::size_t(LobbyConfig::MaxArmyCells))
        << "room for given creatures";
    EXPECT_EQ(lobby.rewardPerMinute, 2);
    EXPECT_EQ(lobby.minMinutes, 10);
    EXPECT_EQ(lobby.maxMinutes, 480);
}

struct BadLobbyCase {
    const char* name;
    std::function<void(nlohmann::json&)> patch;
    // A part of the expected report, searched for in all errors joined together, so a patch may
    // cause further errors without failing its case.
    const char* message;
};

void PrintTo(const BadLobbyCase& c, std::ostream* out) {
    *out << c.name;
}

// A copy of the shipped content in a temporary folder, lobby.json patched per test.
class LobbyFolderTest : public ::testing::Test {
protected:
    fs::path Dir() const { return _content.dir(); }
    void Patch(const std::function<void(nlohmann::json&)>& patch) const {
        _content.Patch("lobby.json", patch);
    }

private:
    Testing::PatchedContent _content;
};

class BadLobbyTest : public LobbyFolderTest, public ::testing::WithParamInterface<BadLobbyCase> {};

TEST_P(BadLobbyTest, ReportsTheFaultWithItsFileAndPath) {
    Patch(GetParam().patch);
    const std::vector<std::string> errors = ContentLoader::Validate(Dir());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(Joined(errors).find(GetParam().message), std::string::npos) << Joined(errors);
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, BadLobbyTest,
    ::testing::Values(
        BadLobbyCase{"TooFewCells",
                     [](nlohmann::json& j) {
                         auto& cells = j["board"]["cells"];
                         // Keeps cells 0 to 20, which is 21 cells and one short of the 22
                         // required.
                         cells.erase(cells.begin() + 21, cells.end());
                     },
                     "content/lobby.json: board.cells: expected at least 22 cells"},
        BadLobbyCase{"EnemySideInTheArmy",
                     [](nlohmann::json& j) { j["board"]["cells"][21]["enemySide"] = true; },
                     "content/lobby.json: board.cells[21].enemySide: the first 22 cells hold the army"},
        BadLobbyCase{"OverlappingCells",
                     [](nlohmann::json& j) {
                         // The whole position is copied first so that the cells agree on z, and
                         // then x moves by half a unit. The later cell of the pair is the one
                         // reported.
                         j["board"]["cells"][3]["position"] = j["board"]["cells"][2]["position"];
                         j["board"]["cells"][3]["position"][0] =
                             j["board"]["cells"][2]["position"][0].get<float>() + 0.5f;
                     },
                     "content/lobby.json: board.cells[3].position: overlaps cells[2]"},
        BadLobbyCase{"CellWithoutAPosition",
                     [](nlohmann::json& j) { j["board"]["cells"][0].erase("position"); },
                     "content/lobby.json: board.cells[0].position: missing required field"},
        BadLobbyCase{"CameraLookingAtItself",
                     [](nlohmann::json& j) { j["camera"]["lookAt"] = j["camera"]["position"]; },
                     "content/lobby.json: camera.lookAt: expected a point away from the camera's position"},
        BadLobbyCase{
            "FlyerFlyingBackwards",
            [](nlohmann::json& j) { j["flyer"]["end"][0] = j["flyer"]["start"][0].get<float>() - 1.0f; },
            "content/lobby.json: flyer.end: expected an end with a larger x than the start"},
        BadLobbyCase{"MaximumBelowMinimum", [](nlohmann::json& j) { j["offlineIncome"]["maxMinutes"] = 5; },
                     "content/lobby.json: offlineIncome.maxMinutes: expected at least minMinutes (10)"},
        BadLobbyCase{"NoOfflineIncome", [](nlohmann::json& j) { j.erase("offlineIncome"); },
                     "content/lobby.json: offlineIncome: missing required field"},
        BadLobbyCase{"MisspelledField", [](nlohmann::json& j) { j["flyer"]["intervall"] = 3; },
                     "content/lobby.json: flyer.intervall"}),
    [](const auto& info) { return std::string(info.param.name); });

// Overlap checks on a board of LobbyConfig::MaxArmyCells cells well apart (3 units, cells
// 1.4 wide) and the case's own cells after them, from cells[22] on.
struct BoardOverlapCase {
    const char* name;
    std::vector<std::array<float, 3>> cells;
    // The complete expected output in order; an empty list means the board must be accepted.
    std::vector<std::string> messages;
};

void PrintTo(const BoardOverlapCase& c, std::ostream* out) {
    *out << c.name;
}

class BoardOverlapTest : public LobbyFolderTest, public ::testing::WithParamInterface<BoardOverlapCase> {};

TEST_P(BoardOverlapTest, ReportsEachOverlappingCellWithTheFirstEarlierCellItOverlaps) {
    Patch([](nlohmann::json& j) {
        nlohmann::json cells = nlohmann::json::array();
        for (int i = 0; i < LobbyConfig::MaxArmyCells; ++i) {
            // The army cells run along z = -40 from x = -30 to x = 33, out of the way of the
            // table's cells, except for the case that lands on one on purpose.
            cells.push_back({{"position", {-30.0f + 3.0f * float(i), 0.0f, -40.0f}}});
        }
        for (const auto& cell : GetParam().cells) {
            cells.push_back({{"position", cell}});
        }
        j["board"]["cells"] = cells;
        // Fixed here so that the distances in the table do not depend on the shipped cell size.
        j["board"]["cellSize"] = {1.4f, 0.2f, 1.4f};
    });
    // Compares whole lists, so an extra, missing or reordered message fails, unlike the search in
    // BadLobbyTest.
    EXPECT_EQ(ContentLoader::Validate(Dir()), GetParam().messages);
}

// Both numbers are indexes into the whole board, so a case's first own cell is 22 and its second
// is 23.
std::string Overlap(int cell, int earlier) {
    return "content/lobby.json: board.cells[" + std::to_string(cell) + "].position: overlaps cells[" +
           std::to_string(earlier) + "] (cells are cellSize apart at least, on x or z)";
}

// Two thousand cells on one spot: twenty messages and a count, not two thousand lines.
BoardOverlapCase StackedCells() {
    BoardOverlapCase c{"ThousandsOfCellsOnOneSpot", {}, {}};
    // These become cells 22 to 2021. The first overlaps nothing before it, which leaves 1999 that
    // do; 23 to 42 are named and the other 1979 are counted.
    c.cells.assign(2000, {100.0f, 0.0f, 100.0f});
    for (int i = 23; i < 23 + 20; ++i) {
        c.messages.push_back(Overlap(i, 22));
    }
    c.messages.push_back("content/lobby.json: board.cells: ... and 1979 more overlapping cells");
    return c;
}

// Cells overlap when they are closer than 1.4 on both x and z. A gap of 1.5 on one axis is enough
// to pass, while the diagonal pair is 1 apart on each and fails. In the case about the first
// earlier cell, 25 overlaps both 22 and 24 and names 22. The army cell case sits at x = -27.5,
// half a unit from cell 1 at -27.
INSTANTIATE_TEST_SUITE_P(
    Table, BoardOverlapTest,
    ::testing::Values(
        BoardOverlapCase{"ApartOnXAlone", {{50, 0, 50}, {51.5f, 0, 50}}, {}},
        BoardOverlapCase{"ApartOnZAlone", {{50, 0, 50}, {50, 0, 48.5f}}, {}},
        BoardOverlapCase{"DiagonalNeighbours", {{50, 0, 50}, {51, 0, 51}}, {Overlap(23, 22)}},
        // 1.3 and 1.5 fall on either side of a multiple of the cell size.
        BoardOverlapCase{"EitherSideOfAGridLine", {{1.3f, 0, 60}, {1.5f, 0, 60}}, {Overlap(23, 22)}},
        BoardOverlapCase{"EitherSideOfZero", {{-0.1f, 0, 70}, {0.1f, 0, -0.1f + 70}}, {Overlap(23, 22)}},
        BoardOverlapCase{"TheFirstEarlierCellIsNamed",
                         {{80, 0, 80}, {200, 0, 200}, {80.5f, 0, 80}, {80, 0, 80.5f}},
                         {Overlap(24, 22), Overlap(25, 22)}},
        BoardOverlapCase{"OnAnArmyCell", {{-27.5f, 0, -40}}, {Overlap(22, 1)}},
        BoardOverlapCase{"FarOutOnTheGround",
                         {{1e30f, 0, 0}, {1e30f, 0, 0.5f}, {1e30f, 0, 3}, {-1e30f, 0, 0}},
                         {Overlap(23, 22)}},
        StackedCells()),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
