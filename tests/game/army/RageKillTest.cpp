// The rage button on the real game scene with the shipped interface: a fight charges the
// meter, the arena screen offers the button, a tap spends it and one second later every
// squad on the field dies.

#include "ArenaArmyFixture.h"
#include "game/army/Rage.h"
#include "game/content/UiLayoutJson.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/RageUIManager.h"
#include "game/ui/UIManager.h"
#include "platform/ui/Button.h"

namespace Fenwold::Testing {
namespace {

class RageKillTest : public ArenaArmyFixture {
protected:
    void SetUp() override {
        ArenaArmyFixture::SetUp();
        UiLayoutJson::Result loaded = UiLayoutJson::Load(FENWOLD_CONTENT_DIR);
        ASSERT_TRUE(loaded.layout);
        layout = loaded.layout;
        StartLevel();
        rage = container->Rage();
        ASSERT_NE(rage, nullptr);
        const MoveScreen* screen = container->UI()->GetScreen<MoveScreen>();
        ASSERT_NE(screen, nullptr);
        bar = screen->RageUIManager();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->RageButton(), nullptr);
        // A short meter, so that it is full long before the unit reaches the squad it was
        // sent at and no hit has been dealt.
        rage->_rageMaxValue = 0.5f;
        creatures->OnEnemyDie.Add([this] { ++deaths; });
    }

    bool Ready() const { return bar->RageIsFull() && bar->RageButton()->interactable; }

    Rage* rage = nullptr;
    RageUIManager* bar = nullptr;
    int deaths = 0;
};

TEST_F(RageKillTest, KillsEverySquadAliveOneSecondAfterTheTapAndNoneThatComesLater) {
    ParentEnemy& fought = SpawnSquad(3, AsideOfTheRoad);
    ParentEnemy& waiting = SpawnSquad(4, AsideOfTheRoad + glm::vec3(0.0f, 0.0f, 6.0f));
    ASSERT_FALSE(Ready());
    ASSERT_TRUE(TapSquad(fought));
    ASSERT_TRUE(RunUntil([&] { return Ready(); }, 2.0)) << "the meter never offered the button";
    EXPECT_EQ(GameManager::State, GameState::ON);
    const int coins = PlayerDataManager::SaveFile().coinsCount;

    ASSERT_TRUE(bar->RageButton()->Click());
    EXPECT_EQ(rage->Value(), 0.0f);
    EXPECT_FALSE(Ready());
    EXPECT_FALSE(bar->RageButton()->Click()) << "the button takes one tap";

    // A squad that appears during the second's wait is on the field when the kill comes.
    Seconds(0.5);
    ParentEnemy& latecomer = SpawnSquad(5, AsideOfTheRoad + glm::vec3(0.0f, 0.0f, -6.0f));
    EXPECT_EQ(Living(fought).size(), 3u);
    Seconds(0.6);

    for (const ParentEnemy* squad : {&fought, &waiting, &latecomer}) {
        EXPECT_TRUE(squad->IsDie());
        EXPECT_TRUE(Living(*squad).empty());
    }
    EXPECT_EQ(deaths, 3 + 4 + 5);
    EXPECT_TRUE(creatures->EnemyParents().empty());
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, coins) << "rage kills deal no damage";
    EXPECT_EQ(GameManager::State, GameState::Move);
    // Each squad's fight start ran one charging step; the last death started the waiting.
    EXPECT_NEAR(rage->Value(), 3 * Time::fixedDeltaTime(), 1e-5f);
    EXPECT_FALSE(rage->IsStartCharge());

    // After the kill, new squads are spared.
    ParentEnemy& after = SpawnSquad(3, AsideOfTheRoad);
    Seconds(2.0);
    EXPECT_EQ(Living(after).size(), 3u);
    EXPECT_FALSE(after.IsDie());
}

TEST_F(RageKillTest, AChargeWonOutsideAFightWaitsForTheNextFightToOfferTheButton) {
    ParentEnemy& first = SpawnSquad(3, AsideOfTheRoad);
    ASSERT_TRUE(TapSquad(first));
    ASSERT_TRUE(RunUntil([&] { return Ready(); }, 2.0));
    // The fight is won: the button goes, the charge stays on the meter while it waits.
    for (Creature* creature : Living(first)) {
        creature->Die();
    }
    ASSERT_EQ(GameManager::State, GameState::Move);
    EXPECT_FALSE(Ready());
    EXPECT_FALSE(bar->RageIsFull());
    EXPECT_GE(rage->Value(), rage->RageMaxValue());

    // The next fight's first charging step reports full again, and the button is back.
    ParentEnemy& second = SpawnSquad(3, AsideOfTheRoad + glm::vec3(0.0f, 0.0f, 6.0f));
    ASSERT_TRUE(TapSquad(second));
    EXPECT_TRUE(Ready());
    EXPECT_TRUE(bar->Pulsing());
}

TEST_F(RageKillTest, TheButtonWithNoSquadOnTheFieldEmptiesTheMeterAndKillsNothing) {
    ParentEnemy& only = SpawnSquad(3, AsideOfTheRoad);
    ASSERT_TRUE(TapSquad(only));
    ASSERT_TRUE(RunUntil([&] { return Ready(); }, 2.0));
    ASSERT_TRUE(bar->RageButton()->Click());
    // The squad dies another way during the wait: the kill finds nobody.
    for (Creature* creature : Living(only)) {
        creature->Die();
    }
    const int before = deaths;
    Seconds(1.5);
    EXPECT_EQ(deaths, before);
    EXPECT_EQ(GameManager::State, GameState::Move);
}

} // namespace
} // namespace Fenwold::Testing

namespace Fenwold::Testing {
namespace {

// A level that ends during the second's wait stays ended: the kill's fight starts would
// otherwise turn WIN back into ON under the victory screen.
TEST_F(RageKillTest, ALevelThatEndsDuringTheWaitIsLeftAsItEnded) {
    ParentEnemy& squad = SpawnSquad(3, AsideOfTheRoad);
    ASSERT_TRUE(TapSquad(squad));
    ASSERT_TRUE(RunUntil([&] { return Ready(); }, 2.0));
    ASSERT_TRUE(bar->RageButton()->Click());
    game->CheckWinOrLoseGameCondition(GameResult::Win);
    ASSERT_EQ(GameManager::State, GameState::WIN);
    Seconds(1.5);
    EXPECT_EQ(GameManager::State, GameState::WIN);
    EXPECT_EQ(deaths, 0);
}

} // namespace
} // namespace Fenwold::Testing
