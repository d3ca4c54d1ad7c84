// What the army shows over the arena, on the real game scene with its interface: the
// labels that follow the cortege and each squad, the units left in the cortege, and a dead
// squad's fading label.

#include "game/army/ArmyPresentation.h"
#include "ArenaArmyFixture.h"
#include "game/content/UiLayoutJson.h"
#include "game/ui/PowerUICortege.h"
#include "game/ui/PowerUICreature.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace Fenwold {
namespace {

class ArmyPresentationTest : public Testing::ArenaArmyFixture {
protected:
    void SetUp() override {
        ArenaArmyFixture::SetUp();
        // The layout is set before any test calls StartLevel, which is what boots the scene. The
        // ASSERT stops here with the loader's first error when the content does not load.
        UiLayoutJson::Result loaded = UiLayoutJson::Load(FENWOLD_CONTENT_DIR);
        ASSERT_TRUE(loaded.Ok()) << (loaded.errors.empty() ? "" : loaded.errors.front());
        layout = loaded.layout;
    }
    // Gives null both when no label exists and when the one found belongs to another cortege, so a
    // single null check in the test covers both.
    PowerUICortege* CortegeLabel() const {
        PowerUICortege* label = scene->FindObjectOfType<PowerUICortege>();
        return label && label->ParentWhosePower() == cortege ? label : nullptr;
    }
};

TEST_F(ArmyPresentationTest, TheCortegeAndEachSquadWearALabelAndTheCortegeCountsItsUnits) {
    StartLevel(5);
    PowerUICortege* label = CortegeLabel();
    ASSERT_NE(label, nullptr) << "the cortege's label";
    ASSERT_NE(label->_occupancyCurrent.Get(), nullptr);
    EXPECT_EQ(label->_occupancyCurrent->text, "5");

    ParentEnemy& squad = SpawnSquad(3, AsideOfTheRoad);
    ASSERT_NE(squad.GetPowerUI(), nullptr) << "the squad's label";
    EXPECT_NE(dynamic_cast<PowerUICreature*>(squad.GetPowerUI()), nullptr);

    // Sends a unit without going through a tap, which takes the count from 5 to 4 with no frame
    // run in between.
    creatures->SpawnAttackPlayerUnit(squad);
    EXPECT_EQ(label->_occupancyCurrent->text, "4") << "a unit out of the cortege";
    // A second presentation over the same army still shows 4, not 3: the number is worked out from
    // the army's state and not counted down per call.
    ArmyPresentation(*creatures).UpdateCortageOccupancy();
    EXPECT_EQ(label->_occupancyCurrent->text, "4");
}

TEST_F(ArmyPresentationTest, ADeadSquadsLabelFadesOutAndItsCoinsFly) {
    StartLevel();
    ParentEnemy& squad = SpawnSquad(3, AsideOfTheRoad);
    const Ref<PowerUI> label(squad.GetPowerUI());
    ASSERT_TRUE(label);
    ASSERT_FALSE(label->ImagesAll().empty());
    const Ref<Image> image = label->ImagesAll().front();
    ASSERT_TRUE(image);
    const float before = image->color.a;
    ASSERT_GT(before, 0.0f);
    const int flights = creatures->CoinFlights();
    // A copy, since the squad's own list loses each creature as it dies.
    const std::vector<Ref<Creature>> members = squad.creatures;
    for (const Ref<Creature>& member : members) {
        member->Die();
    }
    EXPECT_EQ(creatures->CoinFlights() - flights, 3);
    // Long enough for the fade to show, yet short of the 5 s after which a dead squad's node is
    // removed, so the image can still be read.
    Seconds(2.0);
    ASSERT_TRUE(image) << "the squad's node stays for its fade";
    EXPECT_LT(image->color.a, before) << "the label fades with its squad";
}

} // namespace
} // namespace Fenwold
