// creatures.json's unitsFromBoard on the real game scene: the units a level sends are the
// melee creatures the save's lobby board holds, strongest first, one each, so a merge
// weighs in a fight. Off (the tests' and the shipped content) the arena sends armyCount units
// of the army tier's kind, which ArenaArmyTest checks.
#include "ArenaArmyFixture.h"

#include "game/content/ContentLoader.h"
#include "game/data/ConfigMaster.h"
#include "game/support/PatchedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace Fenwold::Testing {
namespace {

// Board entries: a melee tier (0 is the basic kind), Ranged (the basic ranged kind) or Empty.
constexpr int Empty = -1;
constexpr int Ranged = -2;

struct BoardCase {
    const char* name;
    int armyCount;
    std::vector<int> board;
    // The tiers of the units the taps send, in order, until a tap is refused.
    std::vector<int> sent;
};

void PrintTo(const BoardCase& c, std::ostream* out) {
    *out << c.name;
}

class UnitsFromBoard : public ArenaArmyFixture, public ::testing::WithParamInterface<BoardCase> {
protected:
    void SetUp() override {
        ArenaArmyFixture::SetUp();
        _content.Patch<nlohmann::ordered_json>("creatures.json",
                                               [](nlohmann::ordered_json& j) { j["unitsFromBoard"] = true; });
        ContentLoader::Result content = ContentLoader::Load(_content.dir());
        ASSERT_TRUE(content.Ok()) << (content.errors.empty() ? "" : content.errors.front());
        config = content.config;
        ASSERT_TRUE(config->creatures.unitsFromBoard);
    }

    const CreatureData* Kind(int entry) const {
        const CreaturesConfig& creatures = config->creatures;
        if (entry == Empty) {
            return nullptr;
        }
        return entry == Ranged ? creatures.rangedCreaturesVisuals[0]
                               : creatures.meleeCreaturesVisuals[static_cast<std::size_t>(entry)];
    }

private:
    PatchedContent _content;
};

TEST_P(UnitsFromBoard, EachTapSendsTheStrongestBoardCreatureNotOut) {
    const BoardCase& c = GetParam();
    std::vector<const CreatureData*> board;
    for (const int entry : c.board) {
        board.push_back(Kind(entry));
    }
    StartLevel(c.armyCount, 1, board);
    ParentEnemy& squad = SpawnSquad(5, AsideOfTheRoad);
    EXPECT_EQ(creatures->UnitsInCortege(), static_cast<int>(c.sent.size()));
    for (std::size_t tap = 0; tap < c.sent.size(); ++tap) {
        ASSERT_TRUE(TapSquad(squad));
        ASSERT_EQ(creatures->GetPlayerCreatures().size(), tap + 1);
        EXPECT_EQ(creatures->GetPlayerCreatures().back()->Data(), Kind(c.sent[tap])) << "tap " << tap;
    }
    ASSERT_TRUE(TapSquad(squad));
    EXPECT_EQ(creatures->GetPlayerCreatures().size(), c.sent.size()) << "every board creature is out";
    EXPECT_EQ(creatures->UnitsInCortege(), 0);

    // The strongest unit falls: the next tap sends its kind again, not a weaker one.
    Creature& strongest = *creatures->GetPlayerCreatures().front();
    ASSERT_EQ(strongest.Data(), Kind(c.sent.front()));
    strongest.TakeDamage(Creature::InstantRemoval);
    EXPECT_EQ(creatures->UnitsInCortege(), 1);
    ASSERT_TRUE(TapSquad(squad));
    EXPECT_EQ(creatures->GetPlayerCreatures().back()->Data(), Kind(c.sent.front()));
}

INSTANTIATE_TEST_SUITE_P(
    ArenaArmy, UnitsFromBoard,
    ::testing::Values(
        // A merged pair leaves four creatures for five places: four units, the merged one first.
        BoardCase{"FewerOnTheBoardThanArmyCount", 5, {1, 0, Empty, 2, 0}, {2, 1, 0, 0}},
        // More creatures than places: armyCount of them, the weakest stay in the cortege.
        BoardCase{"ArmyCountCapsAFullBoard", 5, {0, 0, 0, 0, 0, 1, 2}, {2, 1, 0, 0, 0}},
        // A given ranged creature and empty cells send nothing.
        BoardCase{"RangedAndEmptyCellsSendNoUnit", 5, {Ranged, Empty, 2, 0}, {2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitsFromBoardContent, AFlagThatIsNotABooleanNamesTheFileAndField) {
    PatchedContent content;
    content.Patch<nlohmann::ordered_json>("creatures.json",
                                          [](nlohmann::ordered_json& j) { j["unitsFromBoard"] = "yes"; });
    const std::vector<std::string> errors = ContentLoader::Validate(content.dir());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("creatures.json: unitsFromBoard"), std::string::npos) << errors.front();
}

} // namespace
} // namespace Fenwold::Testing
