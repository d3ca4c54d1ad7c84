// The controller's state machine on the real game scene: how the state moves as fights
// start and end and as the cortege reports its result, and that the first result stands.

#include "game/flow/GameStateMachine.h"
#include "game/arena/LevelStatistics.h"
#include "game/flow/LevelEnd.h"
#include "game/support/GameSceneFixture.h"
#include "tests/platform/support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Fenwold {
namespace {

// What can happen to a running level. Each value stands for one call on the machine in the switch
// below.
enum class Happening { FightCreature, FightCortege, WinFight, Win, Lose };

struct MachineCase {
    std::string name;
    std::vector<Happening> events;
    GameState expected;
    // Expected both of IsEndGame and of the decided result in LevelEnd, which have to agree.
    bool ended;
};
void PrintTo(const MachineCase& c, std::ostream* out) {
    *out << c.name;
}

class GameStateMachineTest : public Testing::GameSceneFixture,
                             public ::testing::WithParamInterface<MachineCase> {};

TEST_P(GameStateMachineTest, MovesAsTheLevelGoesAndKeepsTheFirstResult) {
    Boot();
    // The machine can be const although its calls change the state, because that state is kept
    // outside it, in GameManagerStatics and LevelEnd.
    const GameStateMachine machine(*game);
    machine.StartGame();
    // Every case starts from Move. If the start failed, the outcome of the events would mean
    // nothing, so the test stops here.
    ASSERT_EQ(GameManagerStatics::State, GameState::Move);
    for (const Happening event : GetParam().events) {
        // With no default branch, a compiler can warn when a new Happening is not handled.
        switch (event) {
        case Happening::FightCreature:
            machine.StartFightCreature();
            break;
        case Happening::FightCortege:
            machine.StartFightCortege();
            break;
        case Happening::WinFight:
            machine.PlayerWinFight();
            break;
        case Happening::Win:
            machine.CheckWinOrLoseGameCondition(GameResult::Win);
            break;
        case Happening::Lose:
            machine.CheckWinOrLoseGameCondition(GameResult::Lose);
            break;
        }
        // A frame between events lets the scene update, so a result must also survive the frames
        // that follow it.
        Frames(1);
    }
    EXPECT_EQ(GameManagerStatics::State, GetParam().expected);
    EXPECT_EQ(GameManagerStatics::IsEndGame, GetParam().ended);
    EXPECT_EQ(LevelEnd::Result().Decided(), GetParam().ended)
        << "the result is decided at the end, not later";
}

// In the last row Lose sets LOSE first. The three events after it would give ON, Move and ON in a
// running level, yet the state must still read LOSE.
INSTANTIATE_TEST_SUITE_P(
    Table, GameStateMachineTest,
    ::testing::Values(
        MachineCase{"AFightTurnsTheLevelOn", {Happening::FightCreature}, GameState::ON, false},
        MachineCase{"ASquadAtTheCortegeTurnsItOn", {Happening::FightCortege}, GameState::ON, false},
        MachineCase{"AWonFightGoesBackToMove",
                    {Happening::FightCreature, Happening::WinFight},
                    GameState::Move,
                    false},
        MachineCase{"AWinEndsTheLevel", {Happening::FightCreature, Happening::Win}, GameState::WIN, true},
        MachineCase{"ALossAfterAWinKeepsTheWin", {Happening::Win, Happening::Lose}, GameState::WIN, true},
        MachineCase{"AWinAfterALossKeepsTheLoss", {Happening::Lose, Happening::Win}, GameState::LOSE, true},
        MachineCase{"FightsAfterTheEndLeaveTheEnd",
                    {Happening::Lose, Happening::FightCreature, Happening::WinFight, Happening::FightCortege},
                    GameState::LOSE,
                    true}),
    Testing::NameOfCase());

class GameStateMachineEnd : public Testing::GameSceneFixture {};

// Enough captives freed before the end makes the victory count; once the level has ended the
// decided result is what counts, whatever the statistics say: a lost level never does.
TEST_F(GameStateMachineEnd, EnoughCaptivesIsTheDecidedResultOnceTheLevelEnded) {
    Boot();
    const GameStateMachine machine(*game);
    machine.StartGame();
    LevelStatistics* statistics = container->LevelStatistics();
    ASSERT_NE(statistics, nullptr);
    // Brings the count to the minimum and no further, which must already be enough for the check
    // below.
    statistics->AddSlavesFreedom(statistics->SlavesMinimumToSave() - statistics->SlavesFreedom());
    EXPECT_TRUE(machine.EnoughSlavesFreed());
    // The freed count is not touched between the two checks, so only the decided loss can turn the
    // answer from true to false.
    machine.CheckWinOrLoseGameCondition(GameResult::Lose);
    EXPECT_FALSE(machine.EnoughSlavesFreed());
}

} // namespace
} // namespace Fenwold
