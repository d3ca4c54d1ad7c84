/*
 * Plays the lobby's drag and drop on the real scene and checks what each drop does: merge two
 * creatures, move one, or put it back. The tests press, move and release at the pixels where cells
 * appear, so the drop passes through the camera, the interface and the lobby input. They then read
 * the cells, a counter fed by the input's merge event, and the save. Where a save must or must not
 * happen, a test first overwrites the save file with marker text and looks afterwards whether it
 * is still there.
 */
#include "game/army/LobbySceneFixture.h"
#include "game/ui/UnlockedCardWindow.h"

#include <gtest/gtest.h>

using namespace Fenwold;
using Fenwold::Testing::LobbySceneFixture;

namespace {

class MergeBoardTest : public LobbySceneFixture {
protected:
    // The input exists only after Boot, so the counter is attached last. No save is written
    // beforehand, so each test starts from the default army: Militia on cells 0 to 4.
    void SetUp() override {
        LobbySceneFixture::SetUp();
        Boot();
        merges = 0;
        input->OnMerge.Add([this] { ++merges; });
    }
    std::string Militia() const { return config->creatures.meleeCreaturesVisuals[0]->creatureID; }
    std::string Swordsman() const { return config->creatures.meleeCreaturesVisuals[1]->creatureID; }
    // The save file as it is now ("" when there is none).
    static std::string SaveBytes() { return Storage::Read("save.json").value_or(""); }

    int merges = 0;
};

TEST_F(MergeBoardTest, TwoCreaturesOfOneKindMergeIntoTheNextKindAndTheBoardIsSaved) {
    ASSERT_EQ(KindAt(0), Militia());
    ASSERT_EQ(KindAt(1), Militia());
    Creature* carried = CellAt(1).AssignedCreature();
    // A Ref turns false once its creature is destroyed. The plain pointer cannot show that, so it
    // is not used after the drag.
    const Ref<Creature> carriedRef(carried);
    DragCell(1, 0);

    EXPECT_EQ(merges, 1);
    EXPECT_EQ(KindAt(0), Swordsman());
    EXPECT_EQ(KindAt(1), "");
    EXPECT_FALSE(carriedRef) << "the carried creature is gone";
    // The Swordsman's place in the melee chain, counted from 0.
    EXPECT_EQ(PlayerDataManager::SaveFile().lastUpgradeMelee, 1);
    const std::vector<std::string> saved = SavedBoard();
    ASSERT_GE(saved.size(), 5u);
    EXPECT_EQ(saved[0], Swordsman());
    EXPECT_EQ(saved[1], "");
    EXPECT_EQ(saved[2], Militia());
    // The save on disk says the same.
    EXPECT_NE(SaveBytes().find("\"playerArmy\":[\"" + Swordsman() + "\",null,\"" + Militia() + "\""),
              std::string::npos)
        << SaveBytes();
}

TEST_F(MergeBoardTest, TheNextKindUnlocksItsCardOnlyTheFirstTime) {
    // Creatures placed after the boot carry the unlock presentation.
    const CreatureData* militia = config->creatures.meleeCreaturesVisuals[0];
    // The army holds cells 0 to 4, so these four land on cells 5 to 8 and make two pairs to merge.
    for (int i = 0; i < 4; ++i) {
        creatures->SpawnCreatureToPlayer(militia);
    }
    ASSERT_EQ(KindAt(5), Militia());
    ASSERT_EQ(KindAt(8), Militia());
    auto* unlock = ui->GetWindow<UnlockedCardWindow>();
    ASSERT_NE(unlock, nullptr);

    DragCell(6, 5);
    ASSERT_EQ(KindAt(5), Swordsman());
    EXPECT_FALSE(unlock->node().activeSelf()) << "the presentation waits a second";
    // Just past the one-second wait. The check before it shows that the window does not open
    // together with the merge.
    Seconds(1.1);
    EXPECT_TRUE(unlock->node().activeSelf());
    // By now 8.1 seconds have passed since the merge and the window must have closed by itself;
    // otherwise the last check of this test could not tell an old window from a new one.
    Seconds(7.0);
    EXPECT_FALSE(unlock->node().activeSelf());

    DragCell(8, 7);
    ASSERT_EQ(KindAt(7), Swordsman());
    EXPECT_EQ(merges, 2);
    // Longer than the wait before a first presentation, so a second one would be visible by now.
    Seconds(1.5);
    EXPECT_FALSE(unlock->node().activeSelf()) << "a kind already reached is not presented again";
    EXPECT_EQ(PlayerDataManager::SaveFile().lastUpgradeMelee, 1);
}

TEST_F(MergeBoardTest, ADropOnAnEmptyCellMovesTheCreatureThereAndSaves) {
    // Cell 4 is the last one of the starting army and cell 9 is empty, so there is nothing to
    // merge with.
    DragCell(4, 9);
    EXPECT_EQ(KindAt(4), "");
    EXPECT_EQ(KindAt(9), Militia());
    EXPECT_EQ(CellAt(9).AssignedCreature()->node().position(), CellAt(9).node().position());
    const std::vector<std::string> saved = SavedBoard();
    ASSERT_GT(saved.size(), 9u);
    EXPECT_EQ(saved[4], "");
    EXPECT_EQ(saved[9], Militia());
    EXPECT_EQ(merges, 0);
}

TEST_F(MergeBoardTest, DroppingOnTheCellItCameFromPutsItBackAndAsksForASave) {
    // The board ends as it began, so only the replaced marker text can show that a save was made.
    ASSERT_TRUE(Storage::Write("save.json", "stale"));
    DragCell(3, 3);
    EXPECT_EQ(KindAt(3), Militia());
    EXPECT_EQ(CellAt(3).StackSize(), 1u);
    EXPECT_NE(SaveBytes(), "stale");
}

// Every drop that is not a move or a merge puts the creature back where it came from,
// without a save.
struct PutBackCase {
    const char* name;
    // Selects the drop target, and for some cases the set-up, in the test's switch.
    enum Where { OtherKind, EnemySide, OffTheBoard, LastKind } where;
};

class PutBackTest : public MergeBoardTest, public ::testing::WithParamInterface<PutBackCase> {};

// Each case chooses a start cell and a target pixel; the drag and the checks after it are shared.
// The carried creature must end as the same object, on its old cell and at that cell's position.
TEST_P(PutBackTest, TheCarriedCreatureGoesBackToItsCell) {
    std::size_t from = 1;
    glm::vec2 target(0.0f);
    switch (GetParam().where) {
    case PutBackCase::OtherKind:
        // Merges two Militia into a Swordsman on cell 0, which leaves the Militia on cell 1 to be
        // dropped on a different kind. This merge counts too, so the test compares with the count
        // taken after the set-up and not with zero.
        DragCell(2, 0); // cell 0: Swordsman
        from = 1;
        target = PixelOfCell(0);
        break;
    case PutBackCase::EnemySide:
        target = PixelOfCell(EnemyCell());
        break;
    case PutBackCase::OffTheBoard:
        // A point in the world 12 units from cell 0 along x, turned into a pixel like the cells
        // are.
        target = PixelOf(CellAt(0).node().position() + glm::vec3(-12.0f, 0.0f, 0.0f));
        break;
    case PutBackCase::LastKind: {
        const CreatureData* last = config->creatures.meleeCreaturesVisuals.back();
        // Two creatures of one kind that has no next kind. They land on cells 5 and 6, after the
        // army; the drop must not merge them although they match.
        creatures->SpawnCreatureToPlayer(last);
        creatures->SpawnCreatureToPlayer(last);
        ASSERT_EQ(KindAt(5), last->creatureID);
        ASSERT_EQ(KindAt(6), last->creatureID);
        from = 6;
        target = PixelOfCell(5);
        break;
    }
    }
    const std::string kind = KindAt(from);
    // What the target cell holds before the drop. It stays "" for the two cases that have no
    // creature under the target.
    const std::string under = GetParam().where == PutBackCase::OtherKind  ? KindAt(0)
                              : GetParam().where == PutBackCase::LastKind ? KindAt(5)
                                                                          : "";
    const Creature* carried = CellAt(from).AssignedCreature();
    const int mergesBefore = merges;
    PlayerDataManager::Flush(); // the set-up's spawns, written as at the end of their frame
    // Written only after the flush, because a save still waiting from the set-up would overwrite
    // the marker and look like one caused by the drop.
    ASSERT_TRUE(Storage::Write("save.json", "left alone"));

    Drag(PixelOfCell(from), target);

    EXPECT_EQ(CellAt(from).AssignedCreature(), carried);
    EXPECT_EQ(KindAt(from), kind);
    EXPECT_EQ(carried->node().position(), CellAt(from).node().position());
    EXPECT_EQ(merges, mergesBefore);
    EXPECT_EQ(SaveBytes(), "left alone");
    if (GetParam().where == PutBackCase::OtherKind) {
        EXPECT_EQ(KindAt(0), under);
    }
    if (GetParam().where == PutBackCase::LastKind) {
        EXPECT_EQ(KindAt(5), under);
    }
    if (GetParam().where == PutBackCase::EnemySide) {
        EXPECT_FALSE(CellAt(EnemyCell()).HasCreatureAssigned());
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, PutBackTest,
                         ::testing::Values(PutBackCase{"OnAnotherKind", PutBackCase::OtherKind},
                                           PutBackCase{"OnTheEnemySide", PutBackCase::EnemySide},
                                           PutBackCase{"OffTheBoard", PutBackCase::OffTheBoard},
                                           PutBackCase{"OnTheLastKindOfItsChain", PutBackCase::LastKind}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeBoardTest, TheCarriedCreatureFollowsThePointerAtHalfAUnitUp) {
    const glm::vec3 home = CellAt(2).node().position();
    Press(PixelOfCell(2));
    Creature* carried = input->PickedUpCreature();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(input->InitDragCell(), &CellAt(2));
    // The cell gives its creature up while it is carried, so it counts as free until the release.
    EXPECT_FALSE(CellAt(2).HasCreatureAssigned());
    for (const glm::vec3 offset : {glm::vec3(1.0f, 0.0f, 2.0f), glm::vec3(-2.5f, 0.0f, 4.0f)}) {
        // The pointer over a point on the ground: the creature stands half a unit above the
        // ground under the pointer's ray at the creature's depth.
        Move(PixelOf(home + offset));
        EXPECT_FLOAT_EQ(carried->node().position().y, InputManager::CarryHeight);
        // The height has to match exactly, but x only to within 0.6, since the creature is carried
        // above the ground point the pixel was worked out from.
        EXPECT_NEAR(carried->node().position().x, home.x + offset.x, 0.6f);
    }
    Release(PixelOfCell(2));
    EXPECT_TRUE(input->CanPickUp());
    EXPECT_EQ(CellAt(2).AssignedCreature(), carried);
}

TEST_F(MergeBoardTest, LeavingTheLobbyPutsACarriedCreatureBackAtOnce) {
    Press(PixelOfCell(3));
    Creature* carried = input->PickedUpCreature();
    ASSERT_NE(carried, nullptr);
    Move(PixelOfCell(10));
    // The state changes with the pointer still down. One frame is enough for the input to put the
    // creature back without waiting for a release.
    GameManager::State = GameState::Move;
    Frames(1);
    EXPECT_TRUE(input->CanPickUp());
    EXPECT_EQ(CellAt(3).AssignedCreature(), carried);
    EXPECT_EQ(carried->node().position(), CellAt(3).node().position());
    // A release outside the lobby does nothing, and a press picks nothing up.
    Release(PixelOfCell(10));
    Press(PixelOfCell(4));
    EXPECT_TRUE(input->CanPickUp());
    // The pointer was last over cell 10 with the creature in hand, so a release that still counted
    // as a drop would have filled it.
    EXPECT_EQ(KindAt(10), "");
}

TEST_F(MergeBoardTest, PressesOnEmptyOrEnemySideCellsOrOnTheInterfaceLiftNothing) {
    // Cell 12 is empty with an army of five. Each press is released again, so the next one starts
    // with the pointer up.
    for (const glm::vec2 pixel : {PixelOfCell(12), PixelOfCell(EnemyCell())}) {
        Press(pixel);
        EXPECT_TRUE(input->CanPickUp());
        Release(pixel);
    }
    // A release with nothing carried changes nothing.
    ASSERT_TRUE(Storage::Write("save.json", "left alone"));
    Release(PixelOfCell(0));
    EXPECT_EQ(SaveBytes(), "left alone");
    EXPECT_EQ(KindAt(0), Militia());
}

TEST_F(MergeBoardTest, ACreatureLaidOnTheHomeCellMeanwhileEndsUnderTheOneCarriedBack) {
    // Lifting the creature makes cell 1 the first free cell, which is why the one spawned below
    // lands there.
    Press(PixelOfCell(1));
    Creature* carried = input->PickedUpCreature();
    ASSERT_NE(carried, nullptr);
    // Something puts a creature on the cell the carried one came from.
    creatures->SpawnCreatureToPlayer(config->creatures.rangedCreaturesVisuals.front());
    ASSERT_EQ(KindAt(1), config->creatures.rangedCreaturesVisuals.front()->creatureID);
    // A drop on the enemy side sends the carried creature home. Its cell is taken by now, so both
    // stay in the stack and the returning one lies on top, as the creature the cell reports.
    Release(PixelOfCell(EnemyCell()));
    EXPECT_EQ(CellAt(1).StackSize(), 2u);
    EXPECT_EQ(CellAt(1).AssignedCreature(), carried);
}

} // namespace
