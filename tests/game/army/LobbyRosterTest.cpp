#include "game/army/LobbySceneFixture.h"
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using namespace Fenwold;
using Fenwold::Testing::LobbySceneFixture;

namespace {

class LobbyRosterTest : public LobbySceneFixture {
protected:
    void BootWith(int armyCount, int armyLevel) {
        PlayerData data(0, 0);
        data.armyCount = armyCount;
        data.armyLevel = armyLevel;
        WriteSave(data);
        Boot();
    }
    const CreatureData* Melee(std::size_t tier) const {
        return config->creatures.meleeCreaturesVisuals.at(tier);
    }
    // The first cell that holds no creature, counted from the board's start.
    std::size_t FirstEmptyCell() const {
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
        if (i >= 5) {
            EXPECT_EQ(creature, nullptr) << "cell " << i;
            continue;
        }
        ASSERT_NE(creature, nullptr) << "cell " << i;
        EXPECT_EQ(creature->Data(), Melee(0));
        EXPECT_TRUE(creature->isLobbyCreature());
        EXPECT_EQ(creature->node().position(), CellAt(i).node().position());
        EXPECT_FLOAT_EQ(creature->node().localScale().x, i == 0 ? 1.0f : 0.8f) << "cell " << i;
        // Turned about y to face the camera.
        const glm::vec3 facing = creature->node().forward();
        EXPECT_NEAR(facing.z, -1.0f, 1e-4f);
    }
    EXPECT_EQ(creatures->lobbyArmy().size(), 5u);
}

TEST_F(LobbyRosterTest, ATierUpgradeLaysTheArmyOutAgainAndLeavesOtherCellsAlone) {
    BootWith(5, 0);
    creatures->SpawnRangedCreatureToPlayer();
    Creature* given = CellAt(5).AssignedCreature();
    ASSERT_NE(given, nullptr);
    const Creature* oldLeader = CellAt(0).AssignedCreature();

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
    EXPECT_NE(CellAt(0).AssignedCreature(), oldLeader);
    EXPECT_EQ(CellAt(5).AssignedCreature(), given);
    EXPECT_EQ(given->Data(), config->creatures.rangedCreaturesVisuals.front());
    ASSERT_NE(given->Anim(), nullptr);
    EXPECT_FALSE(given->Anim()->IsTriggerSet("LOOKAROUND"));
}

TEST_F(LobbyRosterTest, ATierPastTheLastKindLeavesTheArmyAsItIs) {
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
    ASSERT_EQ(saved.size(), creatures->GetPlayerCells().size()) << "one entry per cell, empty ones too";
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i], KindAt(i)) << "cell " << i;
    }
}

TEST_F(LobbyRosterTest, AFullBoardThrowsAGivenCreatureAwayAndSavesNothing) {
    BootWith(22, 0);
    // Fill every free cell on the player's side.
    while (FirstEmptyCell() < EnemyCell()) {
        creatures->SpawnRangedCreatureToPlayer();
    }
    Frames(2);
    ASSERT_EQ(CreatureManager::GetFreeCell(creatures->GetPlayerCells()), nullptr);
    std::size_t before = 0;
    for (const auto& root : scene->roots()) {
        before += root->GetComponentsInChildren<Creature>().size();
    }
    ASSERT_TRUE(Storage::Write("save.json", "left alone"));

    creatures->SpawnRangedCreatureToPlayer();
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
