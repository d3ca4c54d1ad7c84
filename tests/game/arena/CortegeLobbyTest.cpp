// The lobby's cortege stand: the preview is made under the stand, scaled up, at the tier of
// the save record, and shows a new tier when a health upgrade initialises it again; the
// game scene's lobby shows it.

#include "CortegeTestScene.h"

#include "../support/GameSceneFixture.h"
#include "game/arena/PreparationGame.h"
#include "game/core/ManagerContainer.h"

using namespace Fenwold;
using namespace Fenwold::Testing;

TEST_F(CortegeTest, TheLobbyStandShowsThePreviewAtTheSavedTier) {
    Save(Record(5));
    auto stand = std::make_unique<Node>("PreparationGame");
    Node& spawnpoint = stand->AddChild("Spawnpoint");
    auto& preparation = stand->AddComponent<PreparationGame>();
    preparation._cortegeData = &data;
    preparation._spawnpointCortege = &spawnpoint;
    scene.AddRoot(std::move(stand));

    Cortege* preview = preparation.GetCortege();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->node().parent(), &spawnpoint);
    EXPECT_EQ(preview->node().localScale(), glm::vec3(PreparationGame::LobbyScale));
    EXPECT_EQ(preview->TankShown(), 1);
    EXPECT_EQ(preview->ArmorShown(), 1);
    EXPECT_EQ(preview->Health(), 0); // the lobby keeps no health

    // A health upgrade reaches the next tier.
    PlayerData record = Record(6);
    Save(record);
    preview->Init(false);
    EXPECT_EQ(preview->TankShown(), 2);
    EXPECT_EQ(preview->ArmorShown(), -1);
}

TEST_F(CortegeTest, WithoutItsTemplateTheStandShowsNothing) {
    Save(Record());
    CortegeData missing = data;
    missing.CortegeVisual = "Cortege/Missing";
    auto stand = std::make_unique<Node>("PreparationGame");
    auto& preparation = stand->AddComponent<PreparationGame>();
    preparation._cortegeData = &missing;
    scene.AddRoot(std::move(stand));
    EXPECT_EQ(preparation.GetCortege(), nullptr);
}

namespace {

class CortegeLobbyScene : public GameSceneFixture {};

} // namespace

TEST_F(CortegeLobbyScene, TheGameScenesLobbyShowsTheCortegeAtTheSavedTier) {
    PlayerData record(0, 0);
    record.cortegeLevel = 4;
    record.cortegeHealth = 2;
    WriteSave(record);
    Boot();
    PreparationGame* preparation = container->PreparationGame();
    ASSERT_NE(preparation, nullptr);
    Cortege* preview = preparation->GetCortege();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->node().activeInHierarchy());
    EXPECT_EQ(preview->TankShown(), 1);
    EXPECT_EQ(preview->ArmorShown(), 0);
    EXPECT_FALSE(preview->isCortege);
    EXPECT_EQ(preview->CountHP(), config->cortege.HealthBasic + 2 * config->cortege.HealthMultiplier);
}
