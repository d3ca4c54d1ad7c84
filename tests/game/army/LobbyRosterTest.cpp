/*
 * Checks which creatures stand on the lobby board after a boot, a tier upgrade or a gift, and that
 * the save agrees with the board. A test writes a save first and then boots the real scene from
 * it, since the boot lays the board out from that save. Later changes go through PlayerDataManager
 * and CreatureManager, and the result is read back cell by cell. Boards are compared as lists of
 * kind ids in cell order, with "" for an empty cell, so the position in a list is the cell's
 * number.
 */
#include "game/army/LobbySceneFixture.h"
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using namespace Fenwold;
using Fenwold::Testing::LobbySceneFixture;

namespace {

class LobbyRosterTest : public LobbySceneFixture {
protected:
    // Leaves the saved board empty, so the boot makes the starting layout from the count and the
    // level alone. The save must be written before Boot.
    void BootWith(int armyCount, int armyLevel) {
        PlayerData data(0, 0);
        data.armyCount = armyCount;
        data.armyLevel = armyLevel;
        WriteSave(data);
        Boot();
    }
    // Tiers count from 0, like armyLevel. A tier past the last kind makes at() throw, which fails
    // the test.
    const CreatureData* Melee(std::size_t tier) const {
        return config->creatures.meleeCreaturesVisuals.at(tier);
    }
    // A save whose board holds `kinds` on the first cells ("" for an empty cell).
    void BootWithBoard(const std::vector<std::string>& kinds, int armyCount = 5, int armyLevel = 0) {
        PlayerData data(0, 0);
        data.armyCount = armyCount;
        data.armyLevel = armyLevel;
        for (const std::string& kind : kinds) {
            // An empty cell is saved as a null entry and not skipped, because the place in
            // playerArmy is the cell's number.
            data.playerArmy.push_back(kind.empty() ? nullptr : config->FindCreature(kind));
        }
        WriteSave(data);
        Boot();
    }
    std::vector<std::string> Board(std::size_t cells) const {
        std::vector<std::string> kinds;
        for (std::size_t i = 0; i < cells; ++i) {
            kinds.push_back(KindAt(i));
        }
        return kinds;
    }
    // Compares every cell, the enemy side included, so a saved board that is too short or too long
    // fails as well.
    void ExpectBoardSaved() const { EXPECT_EQ(SavedBoard(), Board(creatures->GetPlayerCells().size())); }
    // The first cell that holds no creature, counted from the board's start.
    std::size_t FirstEmptyCell() const {
        // Unlike GetFreeCell, this also counts cells on the enemy side. On a full board it returns
        // the number of cells, which is not a valid index.
        for (std::size_t i = 0; i < creatures->GetPlayerCells().size(); ++i) {
            if (!CellAt(i).HasCreatureAssigned()) {
                return i;
            }
        }
        return creatures->GetPlayerCells().size();
    }
};

TEST_F(LobbyRosterTest, TheArmyStandsOnTheFirstCellsAsTheTierKindTheLeaderAtFullSize) {
    BootWith(5, 0);
    const auto& cells = creatures->GetPlayerCells();
    ASSERT_GE(cells.size(), 22u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Creature* creature = CellAt(i).AssignedCreature();
        // With an army of five, cells 0 to 4 are filled and each cell from 5 on must be empty.
        if (i >= 5) {
            EXPECT_EQ(creature, nullptr) << "cell " << i;
            continue;
        }
        ASSERT_NE(creature, nullptr) << "cell " << i;
        EXPECT_EQ(creature->Data(), Melee(0));
        EXPECT_TRUE(creature->isLobbyCreature());
        EXPECT_EQ(creature->node().position(), CellAt(i).node().position());
        // Cell 0 holds the leader at full size; the others stand at 0.8 of it.
        EXPECT_FLOAT_EQ(creature->node().localScale().x, i == 0 ? 1.0f : 0.8f) << "cell " << i;
        // Turned about y to face the camera.
        const glm::vec3 facing = creature->node().forward();
        EXPECT_NEAR(facing.z, -1.0f, 1e-4f);
    }
    EXPECT_EQ(creatures->lobbyArmy().size(), 5u);
}

TEST_F(LobbyRosterTest, ATierUpgradeLaysTheArmyOutAgainAndLeavesOtherCellsAlone) {
    BootWith(5, 0);
    // The army holds cells 0 to 4, so the given creature lands on cell 5, just outside the cells
    // the upgrade lays out again.
    creatures->SpawnRangedCreatureToPlayer();
    Creature* given = CellAt(5).AssignedCreature();
    ASSERT_NE(given, nullptr);
    const Creature* oldLeader = CellAt(0).AssignedCreature();

    // The level has to go up first: UpdateArmy picks the new kind from it.
    PlayerDataManager::OnUpArmyLevel();
    creatures->UpdateArmy(config->creatures);
    for (std::size_t i = 0; i < 5; ++i) {
        Creature* creature = CellAt(i).AssignedCreature();
        ASSERT_NE(creature, nullptr);
        EXPECT_EQ(creature->Data(), Melee(1));
        EXPECT_EQ(CellAt(i).StackSize(), 1u) << "the old creature is off the cell";
        ASSERT_NE(creature->Anim(), nullptr);
        EXPECT_TRUE(creature->Anim()->IsTriggerSet("LOOKAROUND"));
    }
    // The old leader is only compared by address here; it may no longer exist after the upgrade,
    // so it must not be dereferenced.
    EXPECT_NE(CellAt(0).AssignedCreature(), oldLeader);
    EXPECT_EQ(CellAt(5).AssignedCreature(), given);
    EXPECT_EQ(given->Data(), config->creatures.rangedCreaturesVisuals.front());
    ASSERT_NE(given->Anim(), nullptr);
    // The trigger marks the newly laid out army, so a creature the upgrade left alone must not
    // have it set.
    EXPECT_FALSE(given->Anim()->IsTriggerSet("LOOKAROUND"));
}

TEST_F(LobbyRosterTest, ASavedBoardStandsAsSavedAndItsKindsCountAsReached) {
    BootWithBoard({"Champion", "", "", "Militia", "", "", "", "Slinger"});
    EXPECT_EQ(Board(9), (std::vector<std::string>{"Champion", "", "", "Militia", "", "", "", "Slinger", ""}));
    for (std::size_t i : {0u, 3u, 7u}) {
        const Creature* creature = CellAt(i).AssignedCreature();
        ASSERT_NE(creature, nullptr);
        EXPECT_TRUE(creature->isLobbyCreature());
        EXPECT_EQ(creature->node().position(), CellAt(i).node().position());
        EXPECT_FLOAT_EQ(creature->node().localScale().x, i == 0 ? 1.0f : 0.8f) << "cell " << i;
    }
    EXPECT_TRUE(CellAt(7).AssignedCreature()->inPlayerTeam) << "given, as when it was given";
    // The Champion and the Militia are the army (worth 4 + 1 = five slots): nothing is added.
    EXPECT_EQ(creatures->lobbyArmy().size(), 2u);
    // The value is the place of the highest kind in its chain, counted from 0: Militia 0,
    // Swordsman 1, Champion 2. The Slinger is the first of the shooters, hence 0 on the next line.
    EXPECT_EQ(PlayerDataManager::SaveFile().lastUpgradeMelee, 2);
    EXPECT_EQ(PlayerDataManager::SaveFile().lastUpgradeShooter, 0);
    ExpectBoardSaved();

    // The tier upgrade replaces the army; the given Slinger stays where it stands.
    PlayerDataManager::OnUpArmyLevel();
    creatures->UpdateArmy(config->creatures);
    Frames(1);
    // Five Swordsmen stand on cells 0 to 4, one for each army slot: the upgrade goes by armyCount,
    // not by the two creatures that stood there.
    EXPECT_EQ(Board(9), (std::vector<std::string>{"Swordsman", "Swordsman", "Swordsman", "Swordsman",
                                                  "Swordsman", "", "", "Slinger", ""}));
    ExpectBoardSaved();
}

TEST_F(LobbyRosterTest, ABoardOfUnknownKindsOnlyGetsTheStartingLayout) {
    // Ids the content no longer knows read as empty cells: that is no board to stand.
    BootWithBoard(std::vector<std::string>(35, ""));
    EXPECT_EQ(Board(6),
              (std::vector<std::string>{"Militia", "Militia", "Militia", "Militia", "Militia", ""}));
    ExpectBoardSaved();
}

TEST_F(LobbyRosterTest, ArmySlotsWonSinceTheBoardWasSavedAreFilledWithTheTierKind) {
    // Two Militia merged into a Swordsman (worth two), then an arena cycle raised armyCount
    // from 5 to 8: three Militia are owed, on the first free cells.
    BootWithBoard({"Swordsman", "", "Militia", "Militia", "Militia"}, 8);
    // The saved creatures are worth 2 + 1 + 1 + 1 = 5, so 8 - 5 = 3 Militia go on cells 1, 5 and
    // 6. That makes seven creatures worth eight slots.
    EXPECT_EQ(Board(8), (std::vector<std::string>{"Swordsman", "Militia", "Militia", "Militia", "Militia",
                                                  "Militia", "Militia", ""}));
    EXPECT_EQ(creatures->lobbyArmy().size(), 7u);
    ExpectBoardSaved();
}

TEST_F(LobbyRosterTest, ATierUpgradeMovesAGivenCreatureOffTheArmyCellsAndSavesTheBoard) {
    BootWith(5, 0);
    DragCell(1, 0);                           // a merge frees cell 1 ...
    creatures->SpawnRangedCreatureToPlayer(); // ... where the given creature lands
    Creature* given = CellAt(1).AssignedCreature();
    ASSERT_NE(given, nullptr);
    ASSERT_EQ(given->Data(), config->creatures.rangedCreaturesVisuals.front());

    PlayerDataManager::OnUpArmyLevel();
    creatures->UpdateArmy(config->creatures);
    Frames(1);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(KindAt(i), Melee(1)->creatureID) << i;
    }
    // The new army needs cells 0 to 4, so the given creature moves from cell 1 to cell 5, the
    // first one free after them. It must be the same object, not a new one of its kind.
    EXPECT_EQ(CellAt(5).AssignedCreature(), given);
    EXPECT_EQ(given->node().position(), CellAt(5).node().position());
    ExpectBoardSaved();
}

TEST_F(LobbyRosterTest, ATierPastTheLastKindLeavesTheArmyAsItIs) {
    // Valid tiers run from 0 to tiers - 1. The boot uses the last of them, so a single upgrade
    // goes past the end of the list.
    const int tiers = static_cast<int>(config->creatures.meleeCreaturesVisuals.size());
    BootWith(5, tiers - 1);
    std::vector<const Creature*> before;
    for (std::size_t i = 0; i < 5; ++i) {
        before.push_back(CellAt(i).AssignedCreature());
    }
    PlayerDataManager::OnUpArmyLevel(); // armyLevel == tiers: no such kind
    creatures->UpdateArmy(config->creatures);
    Frames(1);
    for (std::size_t i = 0; i < 5; ++i) {
        // Comparing the pointers shows that the army was not laid out again, which equal kinds
        // alone would not.
        EXPECT_EQ(CellAt(i).AssignedCreature(), before[i]);
        EXPECT_EQ(KindAt(i), Melee(std::size_t(tiers - 1))->creatureID);
    }
}

TEST_F(LobbyRosterTest, AGivenCreatureTakesTheFirstFreeCellAndTheBoardIsSaved) {
    BootWith(5, 0);
    // A hole in the army: the given creature fills it before the cells after the army.
    DragCell(2, 12);
    ASSERT_EQ(KindAt(12), Melee(0)->creatureID);
    creatures->SpawnRangedCreatureToPlayer();
    const Creature* given = CellAt(2).AssignedCreature();
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->Data(), config->creatures.rangedCreaturesVisuals.front());
    EXPECT_TRUE(given->inPlayerTeam);
    EXPECT_TRUE(given->isLobbyCreature());

    const std::vector<std::string> saved = SavedBoard();
    // Fatal, because the loop below uses one index for both the saved list and the board.
    ASSERT_EQ(saved.size(), creatures->GetPlayerCells().size()) << "one entry per cell, empty ones too";
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i], KindAt(i)) << "cell " << i;
    }
}

TEST_F(LobbyRosterTest, AFullBoardThrowsAGivenCreatureAwayAndSavesNothing) {
    // 22 is the largest army, so the cells reserved for it start out full.
    BootWith(22, 0);
    // Fill every free cell on the player's side.
    while (FirstEmptyCell() < EnemyCell()) {
        creatures->SpawnRangedCreatureToPlayer();
    }
    // Lets the saves asked for by these spawns be written now. One written later would replace the
    // marker text put in the file below.
    Frames(2);
    ASSERT_EQ(CreatureManager::GetFreeCell(creatures->GetPlayerCells()), nullptr);
    std::size_t before = 0;
    // Counts through the whole scene and not over the cells, so a creature that was made but never
    // placed would show up.
    for (const auto& root : scene->roots()) {
        before += root->GetComponentsInChildren<Creature>().size();
    }
    // Marker text in place of a real save: if it is still there at the end, nothing wrote the
    // file.
    ASSERT_TRUE(Storage::Write("save.json", "left alone"));

    creatures->SpawnRangedCreatureToPlayer();
    // Gives a save or a removal left for the end of the frame the chance to happen before the
    // checks.
    Frames(1);

    std::size_t after = 0;
    for (const auto& root : scene->roots()) {
        after += root->GetComponentsInChildren<Creature>().size();
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(Storage::Read("save.json").value_or(""), "left alone");
    for (std::size_t i = EnemyCell(); i < creatures->GetPlayerCells().size(); ++i) {
        EXPECT_FALSE(CellAt(i).HasCreatureAssigned()) << "enemy-side cell " << i;
    }
}

// No frame runs between the destruction and the checks, so the cell has to notice at once that its
// creature is gone. Cells 0 to 2 are still taken, which makes cell 3 the first free one again.
TEST_F(LobbyRosterTest, ACreatureDestroyedOnACellCountsAsGone) {
    BootWith(5, 0);
    Cell& cell = CellAt(3);
    Creature* top = cell.AssignedCreature();
    ASSERT_NE(top, nullptr);
    scene->Destroy(&top->node());
    EXPECT_FALSE(cell.HasCreatureAssigned());
    EXPECT_EQ(cell.AssignedCreature(), nullptr);
    EXPECT_EQ(CreatureManager::GetFreeCell(creatures->GetPlayerCells()), &cell);
}

} // namespace
