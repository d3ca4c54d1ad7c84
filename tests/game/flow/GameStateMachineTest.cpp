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

enum class Event { FightCreature, FightCortege, WinFight, Win, Lose };

struct StateCase {
    std::string name;
    std::vector<Event> events;
    GameState expected;
    bool ended;
};
void PrintTo(const StateCase& c, std::ostream* out) {
    *out << c.name;
}

class GameStateMachineTest : public Testing::GameSceneFixture,
                             public ::testing::WithParamInterface<StateCase> {};

TEST_P(GameStateMachineTest, MovesAsTheLevelGoesAndKeepsTheFirstResult) {
    Boot();
    const GameStateMachine machine(*game);
    machine.StartGame();
    ASSERT_EQ(GameManagerStatics::State, GameState::Move);
    for (const Event event : GetParam().events) {
        switch (event) {
        case Event::FightCreature:
            machine.StartFightCreature();
            break;
        case Event::FightCortege:
            machine.StartFightCortege();
            break;
        case Event::WinFight:
            machine.PlayerWinFight();
            break;
        case Event::Win:
            machine.CheckWinOrLoseGameCondition(GameResult::Win);
            break;
        case Event::Lose:
            machine.CheckWinOrLoseGameCondition(GameResult::Lose);
            break;
        }
        Frames(1);
    }
    EXPECT_EQ(GameManagerStatics::State, GetParam().expected);
    EXPECT_EQ(GameManagerStatics::IsEndGame, GetParam().ended);
    EXPECT_EQ(LevelEnd::Result().Decided(), GetParam().ended)
        << "the result is decided at the end, not later";
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameStateMachineTest,
    ::testing::Values(
        StateCase{"AFightTurnsTheLevelOn", {Event::FightCreature}, GameState::ON, false},
        StateCase{"ASquadAtTheCortegeTurnsItOn", {Event::FightCortege}, GameState::ON, false},
        StateCase{"AWonFightGoesBackToMove", {Event::FightCreature, Event::WinFight}, GameState::Move, false},
        StateCase{"AWinEndsTheLevel", {Event::FightCreature, Event::Win}, GameState::WIN, true},
        StateCase{"ALossAfterAWinKeepsTheWin", {Event::Win, Event::Lose}, GameState::WIN, true},
        StateCase{"AWinAfterALossKeepsTheLoss", {Event::Lose, Event::Win}, GameState::LOSE, true},
        StateCase{"FightsAfterTheEndLeaveTheEnd",
                  {Event::Lose, Event::FightCreature, Event::WinFight, Event::FightCortege},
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
    statistics->AddSlavesFreedom(statistics->SlavesMinimumToSave() - statistics->SlavesFreedom());
    EXPECT_TRUE(machine.EnoughSlavesFreed());
    machine.CheckWinOrLoseGameCondition(GameResult::Lose);
    EXPECT_FALSE(machine.EnoughSlavesFreed());
}

} // namespace
} // namespace Fenwold
